/*
 * Collects textured and plain shapes as triangles in one vertex and index list, then draws them
 * with as few state changes as their order allows. Adding a shape extends the current run or opens
 * a new one when texture or sampling differs. draw uploads both lists and issues one call per run,
 * so shapes appear in the order they were added. The lists survive draw: the same batch can be
 * drawn again, and clear must be called before new contents are gathered. Blend and depth state
 * are the caller's.
 */
#include "shell/render/quad_batch.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

namespace shell::render {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

// SAMPLING (the Sampling value) and, for draws that write depth, CUTOUT are defined in front
// of the source: a software rasteriser runs both sides of a branch on a uniform, so each
// way of sampling is a program of its own.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
#if SAMPLING == 1
  c *= texture(uTex, vUv);
#elif SAMPLING == 2
  c.a *= texture(uTex, vUv).r;
#endif
#ifdef CUTOUT
  if (c.a <= 0.002) discard;
#endif
  fragColor = c;
}
)";

}  // namespace

QuadBatch::QuadBatch() {
  for (int coverage = 0; coverage < kCoverages; ++coverage)
    for (int sampling = 0; sampling < kSamplings; ++sampling) {
      const bool cutout = coverage == static_cast<int>(Coverage::DepthCutout);
      std::string name = std::string(cutout ? "quad cutout " : "quad ") + std::to_string(sampling);
      std::string source = "#define SAMPLING " + std::to_string(sampling) + "\n" + (cutout ? "#define CUTOUT 1\n" : "") + kFragment;
      Program& p = programs_[coverage][sampling];
      p.id = buildProgram(name.c_str(), kVertex, source);
      // A failed build leaves id at 0, which makes ok() false: no buffers are created and draw
      // does nothing.
      if (!p.id) continue;
      p.uMatrix = glGetUniformLocation(p.id, "uMatrix");
      p.uTex = glGetUniformLocation(p.id, "uTex");
    }
  if (!ok()) return;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The element buffer binding is stored in the vertex array, so draw gets it back by binding vao_
  // alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
  glEnableVertexAttribArray(0);
  // Each attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at this moment, so vbo_
  // must be bound before these calls.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, r)));
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  for (auto& forCoverage : programs_)
    for (Program& p : forCoverage)
      if (p.id) glDeleteProgram(p.id);
}

void QuadBatch::clear() {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
}

void QuadBatch::beginRun(GLuint texture, Sampling sampling) {
  // Plain shapes ignore their texture; setting it to 0 lets neighbours with different textures
  // share a run.
  if (sampling == Sampling::None) texture = 0;
  // Only the last run is compared. Textures A, B, A give three runs, because merging the two A
  // runs would change what covers what.
  if (runs_.empty() || runs_.back().texture != texture || runs_.back().sampling != sampling)
    runs_.push_back({texture, sampling, indices_.size(), 0});
}

namespace {

// Alpha is interpolated between corners, so a shape can be dropped only when no corner has any.
bool allClear(const BatchVertex (&v)[4]) { return v[0].a <= 0 && v[1].a <= 0 && v[2].a <= 0 && v[3].a <= 0; }

}  // namespace

// Corners run upper left, upper right, lower right, lower left, the order that quad and image rely
// on.
Corners rectCorners(float x, float y, float w, float h, engine::Color c) {
  return {{{x, y, 0, 0, 0, c.r, c.g, c.b, c.a},
           {x + w, y, 0, 1, 0, c.r, c.g, c.b, c.a},
           {x + w, y + h, 0, 1, 1, c.r, c.g, c.b, c.a},
           {x, y + h, 0, 0, 1, c.r, c.g, c.b, c.a}}};
}

void QuadBatch::quad(const BatchVertex (&v)[4], GLuint texture, Sampling sampling) {
  if ((sampling != Sampling::None && !texture) || allClear(v)) return;
  beginRun(texture, sampling);
  auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), v, v + 4);
  // Two triangles share the diagonal from corner 0 to corner 2; with base 8 the indices are 8, 9,
  // 10 and 8, 10, 11.
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  runs_.back().count += 6;
}

void QuadBatch::image(const BatchVertex (&v)[4], const Outline& shape, GLuint texture, Sampling sampling) {
  if ((sampling != Sampling::None && !texture) || shape.count < 3 || allClear(v)) return;
  beginRun(texture, sampling);
  const auto base = static_cast<uint32_t>(vertices_.size());
  for (int i = 0; i < shape.count; ++i) {
    const float u = shape.u[i], t = shape.v[i];
    // Bilinear weights of the four corners, summing to 1. At u = 0.25, t = 0.5 they are 0.375,
    // 0.125, 0.125 and 0.375. The outline point also serves as the texture coordinate, so the
    // corners' own uvs are ignored and the quad must span the whole image.
    const float w0 = (1 - u) * (1 - t), w1 = u * (1 - t), w2 = u * t, w3 = (1 - u) * t;
    auto mix = [&](float BatchVertex::*f) { return w0 * v[0].*f + w1 * v[1].*f + w2 * v[2].*f + w3 * v[3].*f; };
    vertices_.push_back({mix(&BatchVertex::x), mix(&BatchVertex::y), mix(&BatchVertex::z), u, t, mix(&BatchVertex::r),
                         mix(&BatchVertex::g), mix(&BatchVertex::b), mix(&BatchVertex::a)});
  }
  // A fan from the first point, which is valid because the outline is convex. Eight points give
  // six triangles, or 18 indices.
  for (uint32_t k = 1; k + 1 < static_cast<uint32_t>(shape.count); ++k)
    indices_.insert(indices_.end(), {base, base + k, base + k + 1});
  runs_.back().count += 3 * static_cast<size_t>(shape.count - 2);
}

void QuadBatch::strip(const std::vector<BatchVertex>& pairs, GLuint texture, Sampling sampling) {
  if (pairs.size() < 4 || (sampling != Sampling::None && !texture)) return;
  if (std::all_of(pairs.begin(), pairs.end(), [](const BatchVertex& p) { return p.a <= 0; })) return;
  beginRun(texture, sampling);
  auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), pairs.begin(), pairs.end());
  // Vertices alternate between the strip's two edges, and each step joins one pair to the next.
  // Six vertices make two cells and 12 indices; an odd vertex at the end is left out.
  for (uint32_t k = 0; k + 3 < pairs.size(); k += 2) {
    uint32_t a = base + k;
    indices_.insert(indices_.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    runs_.back().count += 6;
  }
}

// One missing program disables the whole batch, so draw need not check each run's program.
bool QuadBatch::ok() const {
  for (const auto& forCoverage : programs_)
    for (const Program& p : forCoverage)
      if (!p.id) return false;
  return true;
}

void QuadBatch::draw(const engine::Mat4& viewProj, Coverage coverage) {
  if (!ok() || indices_.empty()) return;
  const auto& programs = programs_[static_cast<int>(coverage)];
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // Unlike the element buffer, this binding is not part of the vertex array and must be set again
  // before the upload.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
               indices_.data(), GL_STREAM_DRAW);
  // Each program is given the frame's matrix when first used in it.
  bool matrixSet[kSamplings] = {};
  // Starts at 0 on each call, since other code may have switched programs since the last draw.
  GLuint current = 0;
  for (const Run& r : runs_) {
    if (!r.count) continue;
    const int sampling = static_cast<int>(r.sampling);
    const Program& p = programs[sampling];
    if (p.id != current) glUseProgram(p.id);
    current = p.id;
    if (!matrixSet[sampling]) {
      glUniformMatrix4fv(p.uMatrix, 1, GL_FALSE, viewProj.m);
      // The program for plain colour never samples uTex, so its location is -1 there.
      if (p.uTex >= 0) glUniform1i(p.uTex, 0);
      matrixSet[sampling] = true;
    }
    if (r.sampling != Sampling::None) glBindTexture(GL_TEXTURE_2D, r.texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(r.first * sizeof(uint32_t)));
  }
  // Unbinding keeps later element buffer bindings elsewhere from replacing the one stored in vao_.
  glBindVertexArray(0);
}

}  // namespace shell::render
