#include "shell/desktop/bench.hpp"

#include <SDL.h>

#include <sched.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/scene/components.hpp"
#include "shell/render/engine_frame.hpp"

namespace desktop {

namespace {

constexpr float kDollyShare = 0.35f;  // camera moves this share of its distance in and out
constexpr double kIntroSeconds = 6;   // the opening flight is over by then
constexpr float kDragShare = 0.3f;    // the finger sweeps this share of the screen width each way

using Clock = std::chrono::steady_clock;

// CPU seconds of a clock: the whole process's (the rasteriser's threads included; on a shared
// machine this holds steadier than the frame rate, and it is what a phone's battery pays) or
// the calling thread's (what of a frame is serial: engine, batches, and the GL's vertex work
// and binning, which run on the caller).
double cpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Phase {
  engine::Engine& eng;
  shell::render::Renderer& renderer;
  shell::render::OffscreenTarget* target;
  shell::render::GlContext* ctx;

  // Runs `frames` frames, each after `before(f)`, drawn whether or not anything changed; a
  // phase without a name prints nothing.
  bool run(const char* name, int frames, const std::function<void(int)>& before) {
    double seconds = 0, cpu = 0, mainCpu = 0;
    size_t triangles = 0;
    int reduced = 0;
    for (int f = 0; f < frames; ++f) {
      before(f);
      auto start = Clock::now();
      double cpuStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID), mainStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
      eng.frame();
      int w = eng.device.profile.width, h = eng.device.profile.height;
      if (ctx) {
        ctx->drawableSize(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
      } else if (!target->bind(w, h)) {
        return false;
      }
      renderer.invalidate();  // a still view would otherwise draw nothing
      renderer.render(shell::render::frameOf(eng, w, h));
      if (ctx) ctx->swap();
      glFinish();
      seconds += std::chrono::duration<double>(Clock::now() - start).count();
      cpu += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
      mainCpu += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
      triangles += renderer.stats().terrainTriangles;
      if (renderer.stats().sceneScale < 1) ++reduced;
    }
    if (!name) return true;
    std::printf("bench %-6s %6.1f fps %7.2f ms a frame %7.2f ms CPU a frame (%5.2f main thread) %5d/%d reduced %6zu triangles\n",
                name, frames / seconds, 1000 * seconds / frames, 1000 * cpu / frames, 1000 * mainCpu / frames, reduced, frames,
                triangles / static_cast<size_t>(frames));
    return true;
  }
};

}  // namespace

int runBench(const std::string& edition, engine::Engine& eng, shell::render::Renderer& renderer,
             shell::render::OffscreenTarget* target, shell::render::GlContext* ctx, int frames) {
  if (ctx) SDL_GL_SetSwapInterval(0);
  // The opening flight runs on the wall clock; let it end undrawn.
  for (auto start = Clock::now(); std::chrono::duration<double>(Clock::now() - start).count() < kIntroSeconds;)
    eng.frame();
  engine::Scene& scene = eng.scene();
  engine::MeshRenderer* biggest = nullptr;
  for (auto* m : scene.all<engine::MeshRenderer>())
    if (m->mesh && (!biggest || m->mesh->triangleCount() > biggest->mesh->triangleCount())) biggest = m;
  engine::Camera* cam = scene.mainCamera();
  if (!biggest || !cam) {
    std::fprintf(stderr, "maasto: bench needs a camera and a terrain\n");
    return 1;
  }
  Phase phase{eng, renderer, target, ctx};
  // What the figures depend on: the cores this process may run on and the machine's load.
  cpu_set_t cores;
  int coreCount = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 0;
  double load[1] = {-1};
  getloadavg(load, 1);
  std::printf("bench %s at %dx%d, %d frames a phase, %d cores, load %.1f\n", edition.c_str(),
              eng.device.profile.width, eng.device.profile.height, frames, coreCount, load[0]);

  // The first drawn frame uploads the terrain's tiles and bakes its textures: loading, not
  // frame rate.
  if (!phase.run(nullptr, 1, [](int) {})) return 1;
  if (!phase.run("start", frames, [](int) {})) return 1;

  const float w = static_cast<float>(eng.device.profile.width), h = static_cast<float>(eng.device.profile.height);
  const engine::Vec2 centre{w * 0.5f, h * 0.5f};
  bool dragOk = phase.run("drag", frames, [&](int f) {
    if (f == 0) eng.input.touchDown(1, centre);
    float x = kDragShare * w * std::sin(6.2831853f * static_cast<float>(f) / static_cast<float>(frames));
    eng.input.touchMove(1, {centre.x + x, centre.y + 0.3f * x});
  });
  eng.input.touchUp(1);
  if (!dragOk) return 1;

  engine::Object* root = &biggest->object();
  while (root->parent()) root = root->parent();
  engine::Vec3 pivot = biggest->object().transformPoint((biggest->mesh->boundsMin + biggest->mesh->boundsMax) * 0.5f);
  engine::Object& camObj = cam->object();
  engine::Vec3 camStart = camObj.position();
  bool flightOk = phase.run("flight", frames, [&](int f) {
    float t = static_cast<float>(f) / static_cast<float>(frames);
    root->rotateAround(pivot, engine::Vec3::up(), 360.f / static_cast<float>(frames));
    camObj.setPosition(engine::Vec3::lerpUnclamped(camStart, pivot, kDollyShare * std::sin(t * 6.2831853f)));
  });
  if (!flightOk) return 1;
  std::printf("bench texture memory: %.1f MB\n", static_cast<double>(renderer.stats().textureBytes) / (1024.0 * 1024.0));
  return 0;
}

}  // namespace desktop
