// render/quad_batch: coloured, textured triangles collected per frame and drawn in runs of
// the same texture: sprites, line ribbons, 3D texts and the whole GUI go through it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/mat4.hpp"
#include "engine/math/vec.hpp"
#include "shell/render/gl.hpp"
#include "shell/render/opaque_outline.hpp"

namespace shell::render {

// How a run samples its texture.
enum class Sampling : int { None = 0, Rgba = 1, AlphaFromRed = 2 };

// What the fragments of a draw leave behind besides their blended colour. Blended draws
// (sprites, texts, the GUI) write no depth, so clear texels simply blend to nothing; draws
// that write depth (line ribbons) drop clear texels so that they hide nothing behind them.
// A software rasteriser pays dearly for a shader that may discard, so only the second does.
enum class Coverage : int { Blended = 0, DepthCutout = 1 };

struct BatchVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
};

// Four corners of a quad, in order around it.
struct Corners {
  BatchVertex v[4];
};
// An upright rectangle of screen pixels (x, y its upper left, y down) in one colour, a
// texture's upper left at its upper left.
Corners rectCorners(float x, float y, float w, float h, engine::Color c);

class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  bool ok() const;
  void clear();
  // Four corners in order around the quad (0-1-2, 0-2-3 are drawn). A quad that is clear at
  // every corner would blend to nothing and is left out.
  void quad(const BatchVertex (&v)[4], GLuint texture, Sampling sampling);
  // A whole image over the quad (its corners take the texture's upper left, upper right,
  // lower right and lower left; their own u and v are not read), drawn only inside `shape`.
  void image(const BatchVertex (&v)[4], const Outline& shape, GLuint texture, Sampling sampling);
  // A strip of vertex pairs along a path (left, right, left, right, ...); left out when clear.
  void strip(const std::vector<BatchVertex>& pairs, GLuint texture, Sampling sampling);
  // Draws everything collected under the matrix (already set blend/depth state stays).
  void draw(const engine::Mat4& viewProj, Coverage coverage = Coverage::Blended);
  size_t vertexCount() const { return vertices_.size(); }

 private:
  struct Run {
    GLuint texture;
    Sampling sampling;
    size_t first, count;  // indices
  };
  void beginRun(GLuint texture, Sampling sampling);

  std::vector<BatchVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Run> runs_;
  struct Program {
    GLuint id = 0;
    GLint uMatrix = -1, uTex = -1;
  };
  static constexpr int kCoverages = 2, kSamplings = 3;
  Program programs_[kCoverages][kSamplings];
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace shell::render
