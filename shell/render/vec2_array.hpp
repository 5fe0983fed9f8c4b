// render/vec2_array: a vertex array of fixed 2D points in one buffer, attribute 0, for the passes
// that draw a screen-space shape (the sky's strip, the stretch's quad) and keep it for the
// context's life.
#pragma once

#include <cstddef>

#include "shell/render/gl.hpp"

namespace shell::render {

class Vec2Array {
 public:
  Vec2Array() = default;
  ~Vec2Array();
  Vec2Array(const Vec2Array&) = delete;
  Vec2Array& operator=(const Vec2Array&) = delete;

  // Uploads `count` points as x, y pairs from `xy`.
  void upload(const float* xy, size_t count);
  void draw(GLenum mode) const;

 private:
  GLuint vao_ = 0, vbo_ = 0;
  GLsizei count_ = 0;
};

}  // namespace shell::render
