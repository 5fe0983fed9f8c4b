#include "shell/desktop/bench.hpp"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/scene/components.hpp"
#include "shell/render/engine_frame.hpp"

namespace desktop {

namespace {
constexpr float kDollyShare = 0.35f;  // camera moves this share of its distance in and out
}

int runBench(engine::Engine& eng, shell::render::Renderer& renderer, shell::render::OffscreenTarget* target,
             shell::render::GlContext* ctx, int frames) {
  // Settle the start (intro flights and the like) before measuring.
  for (int i = 0; i < 5; ++i) eng.frame();
  engine::Scene& scene = eng.scene();
  engine::MeshRenderer* biggest = nullptr;
  for (auto* m : scene.all<engine::MeshRenderer>())
    if (m->mesh && (!biggest || m->mesh->triangleCount() > biggest->mesh->triangleCount())) biggest = m;
  engine::Camera* cam = scene.mainCamera();
  if (!biggest || !cam) {
    std::fprintf(stderr, "maasto: bench needs a camera and a terrain\n");
    return 1;
  }
  engine::Object* root = &biggest->object();
  while (root->parent()) root = root->parent();
  engine::Vec3 pivot = biggest->object().transformPoint((biggest->mesh->boundsMin + biggest->mesh->boundsMax) * 0.5f);
  engine::Object& camObj = cam->object();
  engine::Vec3 camStart = camObj.position();
  if (ctx) SDL_GL_SetSwapInterval(0);

  double seconds = 0;
  size_t triangles = 0;
  for (int f = 0; f < frames; ++f) {
    float t = static_cast<float>(f) / static_cast<float>(frames);
    root->rotateAround(pivot, engine::Vec3::up(), 360.f / static_cast<float>(frames));
    camObj.setPosition(engine::Vec3::lerpUnclamped(camStart, pivot, kDollyShare * std::sin(t * 6.2831853f)));
    auto start = std::chrono::steady_clock::now();
    eng.frame();
    int w = eng.device.profile.width, h = eng.device.profile.height;
    if (ctx) {
      ctx->drawableSize(w, h);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else if (!target->bind(w, h)) {
      return 1;
    }
    renderer.render(shell::render::frameOf(eng, w, h));
    if (ctx) ctx->swap();
    glFinish();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    triangles += renderer.stats().terrainTriangles;
  }
  std::printf("bench: %d frames at %dx%d: %.1f fps (%.2f ms per frame, %zu terrain triangles per frame)\n", frames,
              eng.device.profile.width, eng.device.profile.height, frames / seconds, 1000 * seconds / frames,
              triangles / static_cast<size_t>(frames));
  return 0;
}

}  // namespace desktop
