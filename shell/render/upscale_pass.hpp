// render/upscale_pass: a colour texture and depth buffer the scene is drawn into at a reduced
// size, then stretched over the screen by one quad.
//
// The stretch reads the nearest texel: on a software rasteriser a filtered read of every
// screen pixel costs about as much as the terrain drawn at the reduced size, while at half
// the size the nearest read doubles each pixel evenly, with no shimmer of its own.
#pragma once

#include "shell/render/gl.hpp"
#include "shell/render/offscreen_target.hpp"
#include "shell/render/vec2_array.hpp"

namespace shell::render {

class UpscalePass {
 public:
  UpscalePass();
  ~UpscalePass();
  UpscalePass(const UpscalePass&) = delete;
  UpscalePass& operator=(const UpscalePass&) = delete;

  bool ok() const { return program_ != 0; }
  // (Re)creates the target when the size changed and binds it for drawing; false when the
  // context refused it (then framebuffer 0 is bound).
  bool bind(int width, int height) { return program_ && target_.bind(width, height); }
  // Stretches the target over framebuffer `screen` of the given size, leaving it bound.
  void draw(GLuint screen, int width, int height);

 private:
  GLuint program_ = 0;
  GLint uTex_ = -1;
  Vec2Array quad_;
  OffscreenTarget target_{true};
};

}  // namespace shell::render
