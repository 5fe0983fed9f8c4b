// render/sky_pass: the sky's gradient, deeper blue overhead fading into the haze colour toward
// the horizon, drawn behind everything else.
//
// It is drawn after the opaque scene at the far plane, so the depth test leaves every pixel
// the terrain already covers: only the sky that shows is shaded (on a software rasteriser,
// the pixels covered twice are what a frame pays for).
#pragma once

#include "engine/math/vec.hpp"
#include "shell/render/gl.hpp"
#include "shell/render/vec2_array.hpp"

namespace shell::render {

class SkyPass {
 public:
  SkyPass();
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  bool ok() const { return program_ != 0; }
  // Over the upper `share` of the viewport, into the horizon colour at its lower edge (the
  // frame's clear colour below it). Needs the depth test on with GL_LEQUAL.
  void draw(engine::Color horizon, float share);

 private:
  GLuint program_ = 0;
  GLint uZenith_ = -1, uHorizon_ = -1, uShare_ = -1;
  Vec2Array strip_;
};

}  // namespace shell::render
