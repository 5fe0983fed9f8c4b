// maasto: the terrain map as a desktop or kiosk program: an SDL2 window with the renderer,
// or headless into a PNG, with the device's sensors simulated from the keyboard.
#include <SDL.h>
#include <sched.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "shell/desktop/bench.hpp"
#include "shell/desktop/options.hpp"
#include "shell/desktop/road_grid.hpp"
#include "shell/desktop/scene_setup.hpp"
#include "shell/desktop/sdl_input.hpp"
#include "shell/render/engine_frame.hpp"
#include "shell/render/gl_context.hpp"
#include "shell/render/renderer.hpp"
#include "shell/standins/sensor_keys.hpp"
#include "tools/status_server/status_server.hpp"

namespace {

constexpr int kIdleWaitMs = 15;      // an idle window waits this long for an event
constexpr int kDefaultHeadlessFrames = 420;  // past the intro flight at 60 fps
const char* kScreenshotKey = "f12";

void openWithSystem(const std::string& url) {
  // Only http(s) reaches here (the engine refuses the rest); quoting keeps it one argument.
  std::string quoted = "'";
  for (char c : url) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  std::string cmd = "xdg-open " + quoted + " >/dev/null 2>&1 &";
  if (std::system(cmd.c_str()) != 0) engine::logWarning("maasto: xdg-open failed for " + url);
}

void configure(engine::Engine& eng, const desktop::Options& o) {
  eng.device.profile = o.profile;
  eng.device.opener = openWithSystem;
  if (o.location) {
    engine::LocationReading r;
    r.latitude = o.location->first;
    r.longitude = o.location->second;
    eng.device.location.setFixed(r);
  } else if (!o.gpx.empty()) {
    if (!eng.device.location.loadGpx(o.gpx, o.gpxSpeed)) engine::logWarning("maasto: cannot read GPX track " + o.gpx);
  } else if (o.gpsd) {
    eng.device.location.connectGpsd(o.gpsdHost, o.gpsdPort);
  }
}

// Esc and q close the window (a kiosk has no such keys).
bool isQuitKey(SDL_Keycode k) { return k == SDLK_ESCAPE || k == SDLK_q; }

int runHeadless(engine::Engine& eng, const desktop::Options& o) {
  std::string error;
  auto ctx = shell::render::GlContext::headless(&error);
  if (!ctx) {
    std::fprintf(stderr, "maasto: %s\n", error.c_str());
    return 1;
  }
  shell::render::Renderer renderer(shell::render::optionsFor(eng));
  shell::render::OffscreenTarget target;
  if (o.bench) return desktop::runBench(o.edition, eng, renderer, &target, nullptr, o.benchFrames);
  int frames = o.frames > 0 ? o.frames : kDefaultHeadlessFrames;
  for (int i = 0; i < frames; ++i) eng.frame();
  auto in = shell::render::frameOf(eng);
  if (!target.bind(in.width, in.height)) return 1;
  renderer.render(in);
  std::string path = o.screenshot.empty() ? "maasto-" + o.edition + ".png" : o.screenshot;
  if (!shell::render::writePngFile(path, target.read())) return 1;
  std::printf("%s\n", path.c_str());
  return 0;
}

int runWindow(engine::Engine& eng, const desktop::Options& o) {
  std::string error;
  SDL_DisplayMode dm;
  int w = o.profile.width, h = o.profile.height;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GetDesktopDisplayMode(0, &dm) == 0) {
    // A phone screen taller than the monitor is shown smaller, keeping its shape.
    float fit = std::min({1.f, 0.9f * static_cast<float>(dm.w) / static_cast<float>(w),
                          0.9f * static_cast<float>(dm.h) / static_cast<float>(h)});
    w = static_cast<int>(static_cast<float>(w) * fit);
    h = static_cast<int>(static_cast<float>(h) * fit);
    // A kiosk covers the whole screen, also where no window manager honours fullscreen.
    if (o.kiosk) {
      w = dm.w;
      h = dm.h;
    }
  }
  auto ctx = shell::render::GlContext::window("maasto " + o.edition, w, h, &error);
  if (!ctx) {
    std::fprintf(stderr, "maasto: %s\n", error.c_str());
    return 1;
  }
  if (o.kiosk && SDL_SetWindowFullscreen(ctx->sdlWindow(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    engine::logWarning(std::string("maasto: cannot go fullscreen: ") + SDL_GetError());
  SDL_GL_SetSwapInterval(1);
  SDL_StartTextInput();
  shell::render::Renderer renderer(shell::render::optionsFor(eng));
  if (o.bench) return desktop::runBench(o.edition, eng, renderer, nullptr, ctx.get(), o.benchFrames);
  desktop::SdlInput input;
  bool quit = false;
  int shot = 0;
  long framesRun = 0;
  bool drewLast = true;
  while (!quit) {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    ctx->drawableSize(dw, dh);
    SDL_GetWindowSize(ctx->sdlWindow(), &ww, &wh);
    input.setScreen(dw, dh, ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1);
    // The window is the screen the application sees: a resize is a new screen, and a window
    // made wider than tall is a device turned to landscape.
    if (dw != eng.device.profile.width || dh != eng.device.profile.height)
      eng.device.profile = engine::resized(eng.device.profile, dw, dh);
    SDL_Event e;
    // A frame that just drew is likely followed by more movement: look at once. An idle
    // window waits, and the renderer's check after the frame is the only one it makes.
    bool any = SDL_WaitEventTimeout(&e, drewLast ? 0 : kIdleWaitMs);
    while (any) {
      if (e.type == SDL_QUIT) quit = true;
      else if (e.type == SDL_KEYDOWN && !o.kiosk && isQuitKey(e.key.keysym.sym)) quit = true;
      else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) renderer.invalidate();
      else if (e.type == SDL_KEYDOWN && standins::sensorKey(eng.device, desktop::keyName(e.key.keysym.sym))) {
      } else {
        input.handle(e, eng.input);
        if (e.type == SDL_KEYDOWN && desktop::keyName(e.key.keysym.sym) == kScreenshotKey) shot = 1;
      }
      any = SDL_PollEvent(&e);
    }
    eng.frame();
    // --frames in a window: a scripted look at the program, ending with its screenshot.
    if (o.frames > 0 && ++framesRun >= o.frames) {
      quit = true;
      if (!o.screenshot.empty()) shot = 1;
    }
    auto in = shell::render::frameOf(eng, dw, dh);
    drewLast = renderer.needsRedraw(in);
    if (drewLast) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      renderer.render(in);
      ctx->swap();
    }
    if (shot) {
      shot = 0;
      std::string path = o.screenshot.empty() ? "maasto-" + o.edition + "-" + std::to_string(SDL_GetTicks()) + ".png"
                                              : o.screenshot;
      shell::render::OffscreenTarget t;
      if (t.bind(dw, dh)) {
        auto sharp = in;
        sharp.time = -1;  // a screenshot is sharp even while the view moves
        renderer.render(sharp);
        if (shell::render::writePngFile(path, t.read())) {
          std::printf("%s\n", path.c_str());
          engine::logInfo("maasto: screenshot written to " + path);
        } else {
          engine::logWarning("maasto: the screenshot could not be written to " + path);
        }
      }
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      renderer.invalidate();
    }
  }
  return 0;
}

// The one line a normal start shows: what runs, against which server, with which settings.
void logStartLine(engine::Engine& eng, const desktop::Options& o, bool sampleServer, bool noDisplay) {
  std::string line = "maasto: " + o.edition + (o.headless ? (noDisplay ? ", headless (no display)" : ", headless")
                                                          : (o.kiosk ? ", kiosk" : ", window"));
  line += sampleServer ? ", sample server " : ", server ";
  line += eng.web.serverHost().empty() ? std::string("none") : eng.web.serverHost();
  if (!eng.settings.isOpen()) line += ", no settings";
  else if (o.settings.empty()) line += ", temporary settings";
  else line += ", settings " + eng.settings.path() + (eng.settings.readOnly() ? " (read-only)" : "");
  auto& log = engine::Log::global();
  log.setStderrLevel(engine::LogLevel::Info);
  engine::logInfo(line);
  log.setStderrLevel(o.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
}

}  // namespace

// llvmpipe starts one thread per CPU of the machine, not of the process: pinned to two
// cores (taskset) it would oversubscribe them and lose about half its speed.
void matchRasterThreadsToCpus() {
  cpu_set_t set;
  if (std::getenv("LP_NUM_THREADS") || sched_getaffinity(0, sizeof set, &set) != 0) return;
  setenv("LP_NUM_THREADS", std::to_string(CPU_COUNT(&set)).c_str(), 0);
}

int main(int argc, char** argv) {
  matchRasterThreadsToCpus();
  desktop::Options o;
  if (auto code = desktop::parseOptions(argc, argv, o)) return *code;
  engine::Log::global().setStderrLevel(o.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool noDisplay = !o.headless && !(display && *display) && !(wayland && *wayland);
  if (noDisplay) o.headless = true;
  if (!o.settings.empty() && engine::Settings::isForeignFile(o.settings)) {
    std::fprintf(stderr, "maasto: --settings %s is not an SQLite database; it is left as it is\n",
                 o.settings.c_str());
    return 2;
  }
  if (o.settings.empty() && !o.headless) o.settings = desktop::defaultSettingsPath();
  engine::EngineOptions eo;
  // The road grid's saves every 120 s guard a long run: they follow the wall clock.
  eo.virtualClock = o.headless && !o.bench && o.roadGrid.empty();
  // A headless run is a recording: let our own sample server answer before each frame. An
  // outside server is not waited for: one that never answers must not hold up every frame.
  eo.settleLoopbackDownloads = eo.virtualClock && o.server.empty();
  eo.settingsPath = o.settings;
  engine::Engine eng(eo);
  configure(eng, o);
  // Without a server of its own the program serves its sample data on loopback, so the
  // live markers have something to show with no network.
  std::unique_ptr<status_server::Palvelin> sample;
  if (o.server.empty()) {
    status_server::Asetukset a;
    a.juuri = std::string(MAASTO_CONTENT_DIR) + "/server";
    sample = std::make_unique<status_server::Palvelin>(a);
    if (sample->kaynnista() > 0)
      eng.web.setServerHost(sample->origin());
    else
      engine::logWarning("maasto: the sample server cannot listen on loopback; no live data");
  } else {
    eng.web.setServerHost(o.server);
  }
  std::string error;
  if (!desktop::setupScene(eng, o.edition, &error, o.startScene)) {
    std::fprintf(stderr, "maasto: edition %s: %s\n", o.edition.c_str(), error.c_str());
    return 1;
  }
  logStartLine(eng, o, sample != nullptr, noDisplay);
  if (!o.roadGrid.empty()) {
    if (!desktop::startRoadGrid(eng, o.roadGrid)) return 1;
    if (o.headless) return desktop::runRoadGridHeadless(eng, o.frames);
  }
  return o.headless ? runHeadless(eng, o) : runWindow(eng, o);
}
