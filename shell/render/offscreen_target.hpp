// render/offscreen_target: a framebuffer object to draw into and read back, for headless
// screenshots, for the pictures the browser build hands to its page, and (with its colour in a
// texture) for a scene drawn small to be stretched over the screen. Plain GL ES 3.0: it works
// in any context, the desktop's or WebGL2.
#pragma once

#include "shell/render/gl.hpp"
#include "shell/render/image.hpp"

namespace shell::render {

// A framebuffer object with RGBA8 colour and a depth buffer, read back as an image.
class OffscreenTarget {
 public:
  // A sampled target keeps its colour in a texture read by the nearest texel.
  explicit OffscreenTarget(bool sampled = false) : sampled_(sampled) {}
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // (Re)creates the buffers when the size changed, and binds it for drawing.
  bool bind(int width, int height);
  // The pixels, rows top to bottom.
  Image read() const;
  int width() const { return width_; }
  int height() const { return height_; }
  GLuint colourTexture() const { return sampled_ ? colour_ : 0; }

 private:
  void release();
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool sampled_ = false;
};

}  // namespace shell::render
