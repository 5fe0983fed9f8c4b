// maasto in the browser: the engine's frames driven by the page's animation frames, drawn by
// the same renderer into the page's WebGL2 context, with the page's screen, input and address.
// The edition's content arrives as a data package the page loaded before this starts.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/core/edition_scene.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "shell/render/engine_frame.hpp"
#include "shell/render/gl.hpp"
#include "shell/render/renderer.hpp"
#include "shell/web/hooks.hpp"
#include "shell/web/page.hpp"
#include "shell/web/page_input.hpp"
#include "shell/web/page_options.hpp"

namespace {

const char* kCanvas = "#canvas";

class WebShell {
 public:
  explicit WebShell(const web::PageOptions& o) : engine_(engineOptions()), input_(engine_.input, engine_.device) {
    engine::DeviceProfile& p = engine_.device.profile;
    p.platform = o.platform ? *o.platform : web::platformOfUserAgent(web::userAgent());
    p.model = o.model.empty() ? "Browser" : o.model;
    p.dpi = o.dpi ? *o.dpi : web::defaultDpi();
    p.locale = o.locale.empty() ? web::locale() : o.locale;
    dpiAsked_ = o.dpi.has_value();
    engine_.web.setServerHost(web::origin());
  }

  engine::Engine& engine() { return engine_; }
  int framesDrawn() const { return framesDrawn_; }

  bool start(const std::string& edition, std::string* error) {
    if (!createContext(error)) return false;
    applyScreen();
    engine_.setBuildScenes(editionBuildScenes(edition));
    if (!engine_.openScene(1, error)) return false;
    input_.attach(kCanvas);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);
    emscripten_set_orientationchange_callback(this, EM_FALSE, onOrientation);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, onContextRestored);
    return true;
  }

  // One animation frame, in the desktop window's order: screen, frame, draw when it changed.
  void tick() {
    if (screenChanged_) applyScreen();
    engine_.frame();
    const engine::ScreenKeyboard* kb = engine_.input.keyboard();
    input_.showKeyboard(kb && kb->active);
    if (!renderer_) return;  // context lost: the frames go on, the drawing waits
    auto in = shell::render::frameOf(engine_, engine_.device.profile.width, engine_.device.profile.height);
    if (!renderer_->needsRedraw(in)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer_->render(in);
    if (++framesDrawn_ == 1) web::markFirstFrame();
  }

 private:
  static engine::EngineOptions engineOptions() {
    engine::EngineOptions eo;
    eo.virtualClock = false;
    eo.settingsPath = web::kSettingsPath;
    return eo;
  }

  shell::render::RendererOptions rendererOptions() {
    shell::render::RendererOptions opts = shell::render::optionsFor(engine_);
    // The page draws through the browser's own GPU process: a drag ran at the same frame rate
    // with the moving view reduced as without it, so here every frame stays sharp.
    opts.motion.movingScale = 1;
    return opts;
  }

  bool createContext(std::string* error) {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    a.alpha = EM_FALSE;  // the map is opaque; nothing of the page shows through
    a.depth = EM_TRUE;
    a.stencil = EM_FALSE;
    a.antialias = EM_FALSE;  // as the desktop context: the same picture
    a.premultipliedAlpha = EM_FALSE;
    context_ = emscripten_webgl_create_context(kCanvas, &a);
    if (context_ <= 0) {
      if (error) *error = "this browser gives no WebGL2 context";
      return false;
    }
    emscripten_webgl_make_context_current(context_);
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    engine::logInfo(std::string("maasto: ") + (v ? v : "WebGL2"));
    renderer_ = std::make_unique<shell::render::Renderer>(rendererOptions());
    return true;
  }

  // The canvas is the screen: its CSS size times the device pixel ratio, turned and inset as
  // the page tells. A changed density changes the dpi too unless the address fixed it.
  void applyScreen() {
    screenChanged_ = false;
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const float dpr = static_cast<float>(emscripten_get_device_pixel_ratio());
    const int w = std::max(1, static_cast<int>(std::lround(cssW * dpr)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * dpr)));
    emscripten_set_canvas_element_size(kCanvas, w, h);
    engine::DeviceProfile& p = engine_.device.profile;
    if (!dpiAsked_) p.dpi = web::defaultDpi();
    p = web::pageProfile(p, w, h, dpr, web::safeAreaInsets(), web::orientationType());
    input_.setScreen(w, h, dpr);
    if (renderer_) renderer_->invalidate();
  }

  static EM_BOOL onResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebShell*>(self)->screenChanged_ = true;
    return EM_FALSE;
  }
  static EM_BOOL onOrientation(int, const EmscriptenOrientationChangeEvent*, void* self) {
    static_cast<WebShell*>(self)->screenChanged_ = true;
    return EM_FALSE;
  }
  static EM_BOOL onContextLost(int, const void*, void* self) {
    engine::logWarning("maasto: the WebGL context was lost; drawing waits for it");
    static_cast<WebShell*>(self)->renderer_.reset();
    return EM_TRUE;
  }
  static EM_BOOL onContextRestored(int, const void*, void* user) {
    auto* self = static_cast<WebShell*>(user);
    emscripten_webgl_make_context_current(self->context_);
    self->renderer_ = std::make_unique<shell::render::Renderer>(self->rendererOptions());
    engine::logInfo("maasto: the WebGL context is back");
    return EM_TRUE;
  }

  engine::Engine engine_;
  web::PageInput input_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::unique_ptr<shell::render::Renderer> renderer_;
  bool screenChanged_ = true;
  bool dpiAsked_ = false;
  int framesDrawn_ = 0;
};

// Lives as long as the page: the animation frames call into it after main has returned.
std::unique_ptr<WebShell> running;

void tick(void*) { running->tick(); }

}  // namespace

namespace web {
engine::Engine* hookEngine() { return running ? &running->engine() : nullptr; }
int hookFramesDrawn() { return running ? running->framesDrawn() : 0; }
}  // namespace web

int main(int argc, char** argv) {
  engine::Log::global().setStderrLevel(engine::LogLevel::Info);
  std::string error;
  auto options = web::parsePageQuery(argc > 1 ? argv[1] : "", &error);
  if (!options) {
    web::showFailure("maasto: " + error);
    return 2;
  }
  running = std::make_unique<WebShell>(*options);
  if (!running->start(options->edition, &error)) {
    web::showFailure("maasto: edition " + options->edition + ": " + error);
    running.reset();
    return 1;
  }
  engine::logInfo("maasto: " + options->edition + ", browser, server " + running->engine().web.serverHost());
  engine::Log::global().setStderrLevel(engine::LogLevel::Warning);
  emscripten_set_main_loop_arg(tick, nullptr, 0, false);
  return 0;
}
