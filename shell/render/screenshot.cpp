/*
 * Draws one frame through state kept between calls. The hidden context comes first and is made
 * current, then a renderer tied to the calling engine, then the target is bound at the frame's
 * size, drawn into and read back. The PNG function runs the same path and adds the file write.
 */
#include "shell/render/screenshot.hpp"

#include <memory>

#include "engine/core/log.hpp"
#include "shell/render/engine_frame.hpp"
#include "shell/render/gl_context.hpp"
#include "shell/render/renderer.hpp"

namespace shell::render {

namespace {

// Members are destroyed in reverse order, so the target and the renderer go before the context
// they were made in.
struct Headless {
  std::unique_ptr<GlContext> context;
  std::unique_ptr<Renderer> renderer;
  OffscreenTarget target;
  engine::Engine* engine = nullptr;  // the renderer's image loader points into it
  std::string error;
};

Headless& headless() {
  static Headless h;
  return h;
}

}  // namespace

bool renderToImage(engine::Engine& eng, Image& out, std::string* error) {
  Headless& h = headless();
  if (!h.context) {
    if (!h.error.empty()) {  // do not retry a context that failed once
      if (error) *error = h.error;
      return false;
    }
    h.context = GlContext::headless(&h.error);
    if (!h.context) {
      if (error) *error = h.error;
      return false;
    }
  }
  h.context->makeCurrent();
  // A call with another engine replaces the renderer; repeated calls with the same engine reuse
  // it.
  if (!h.renderer || h.engine != &eng) {
    h.renderer = std::make_unique<Renderer>(optionsFor(eng));
    h.engine = &eng;
  }
  FrameInput in = frameOf(eng);
  in.time = -1;  // a picture is always sharp, moving or not
  if (!h.target.bind(in.width, in.height)) {
    if (error) *error = "no offscreen framebuffer of " + std::to_string(in.width) + "x" + std::to_string(in.height);
    return false;
  }
  h.renderer->render(in);
  out = h.target.read();
  return !out.empty();
}

bool renderScreenshot(engine::Engine& eng, const std::string& pngPath, std::string* error) {
  Image img;
  if (!renderToImage(eng, img, error)) return false;
  if (!writePngFile(pngPath, img)) {
    if (error) *error = "cannot write " + pngPath;
    return false;
  }
  return true;
}

}  // namespace shell::render
