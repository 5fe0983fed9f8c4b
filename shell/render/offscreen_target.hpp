// render/offscreen_target: a framebuffer object to draw into and read back, for headless
// screenshots and for the pictures the browser build hands to its page. Plain GL ES 3.0: it
// works in any context, the desktop's or WebGL2.
#pragma once

#include "shell/render/gl.hpp"
#include "shell/render/image.hpp"

namespace shell::render {

// A framebuffer object with RGBA8 colour and a depth buffer, read back as an image.
class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // (Re)creates the buffers when the size changed, and binds it for drawing.
  bool bind(int width, int height);
  // The pixels, rows top to bottom.
  Image read() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace shell::render
