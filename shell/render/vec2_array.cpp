/*
 * Keeps 2D points in a vertex buffer whose layout is recorded in a vertex array, so drawing needs
 * just one bind.
 */
#include "shell/render/vec2_array.hpp"

namespace shell::render {

Vec2Array::~Vec2Array() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void Vec2Array::upload(const float* xy, size_t count) {
  // Names are created on the first upload and reused later, so a repeated upload replaces the
  // points.
  if (!vao_) glGenVertexArrays(1, &vao_);
  if (!vbo_) glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * 2 * sizeof(float)), xy, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
  count_ = static_cast<GLsizei>(count);
}

void Vec2Array::draw(GLenum mode) const {
  glBindVertexArray(vao_);
  glDrawArrays(mode, 0, count_);
  glBindVertexArray(0);
}

}  // namespace shell::render
