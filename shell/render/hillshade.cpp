/*
 * Turns a height grid's vertex normals into light and bakes it, either multiplied into a cut of
 * the ground texture or alone as a grey map. gridNormals makes the normals both bakes take, one
 * per vertex in row order, so mesh, grid and normals must belong together. hillshade is the one
 * lighting formula behind both results, and its upper bound sets the scale of the grey map. A bake
 * that cannot go ahead returns an empty image, which has to be tested for before use.
 */
#include "shell/render/hillshade.hpp"

#include <algorithm>
#include <cmath>

namespace shell::render {

using engine::Vec2;
using engine::Vec3;

float hillshade(Vec3 n, const Sun& sun) {
  // The wrap moves the point of no direct light from a dot product of 0 to -0.25. With ambient
  // 0.5, a vertical face side-on to the sun gets 0.5 + 0.5 * 0.2 = 0.6.
  float direct = std::clamp(0.2f + 0.8f * Vec3::dot(n, sun.toward), 0.0f, 1.0f);
  return sun.ambient + (1 - sun.ambient) * direct + 0.08f * n.y;
}

std::vector<Vec3> gridNormals(const engine::Mesh& mesh, const GridInfo& g) {
  std::vector<Vec3> out;
  if (!g.regular) return out;
  out.resize(static_cast<size_t>(g.columns) * g.rows);
  const auto v = mesh.view().vertices;
  // Clamping the indices makes the differences one-sided at the rim. They are then half as long,
  // which does not matter because the cross product is normalised.
  auto at = [&](int i, int j) {
    return v[static_cast<size_t>(std::clamp(j, 0, g.rows - 1)) * g.columns + std::clamp(i, 0, g.columns - 1)];
  };
  for (int j = 0; j < g.rows; ++j)
    for (int i = 0; i < g.columns; ++i) {
      Vec3 du = at(i + 1, j) - at(i - 1, j), dv = at(i, j + 1) - at(i, j - 1);
      Vec3 n = Vec3::cross(dv, du).normalized();
      // Which way the cross product points depends on how the grid's rows and columns run; relief
      // always faces up, so a downward normal is turned over.
      if (n.y < 0) n = -n;
      // Coincident neighbours span no surface; such a vertex is lit as flat ground.
      if (n.sqrMagnitude() == 0) n = Vec3::up();
      out[static_cast<size_t>(j) * g.columns + i] = n;
    }
  return out;
}

namespace {

std::vector<float> vertexShades(const std::vector<Vec3>& normals, const Sun& sun) {
  std::vector<float> s(normals.size());
  for (size_t k = 0; k < normals.size(); ++k) s[k] = hillshade(normals[k], sun);
  return s;
}

uint8_t toByte(float x) { return static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 255.0f))); }

}  // namespace

ShadedTexture bakeShadedTexture(const Image& colour, const engine::Mesh& mesh, const GridInfo& g,
                                const std::vector<Vec3>& normals, const Sun& sun) {
  ShadedTexture out;
  const engine::MeshView view = mesh.view();
  const auto uv = view.uvs;
  if (!g.regular || colour.empty() || uv.size() != view.vertices.size() ||
      normals.size() != static_cast<size_t>(g.columns) * g.rows)
    return out;
  // The uvs must be uv0 + i du + j dv over grid vertex (i, j); then a texel finds its place
  // on the grid by the inverse map.
  const size_t cols = static_cast<size_t>(g.columns);
  Vec2 uv0 = uv[0], du = uv[1] - uv[0], dv = uv[cols] - uv[0];
  // The area one grid cell spans in uv space, and the divisor of the inverse map below. Near zero
  // the two steps are parallel and a texel has no single place on the grid. A 1001 x 1001 grid
  // over the unit square gives 0.001 * 0.001 = 1e-6, well above the limit.
  double det = static_cast<double>(du.x) * dv.y - static_cast<double>(du.y) * dv.x;
  if (std::fabs(det) < 1e-14) return out;
  auto expected = [&](int i, int j) { return uv0 + du * static_cast<float>(i) + dv * static_cast<float>(j); };
  for (int j = 0; j < g.rows; ++j)
    for (int i = 0; i < g.columns; ++i) {
      // The steps come from the first cell alone, so each vertex is checked against them; one that
      // strays would put the light in the wrong place.
      Vec2 e = expected(i, j), got = uv[static_cast<size_t>(j) * cols + static_cast<size_t>(i)];
      if (std::fabs(e.x - got.x) > 1e-4f || std::fabs(e.y - got.y) > 1e-4f) return out;
    }
  float umin = 1e30f, umax = -1e30f, vmin = 1e30f, vmax = -1e30f;
  // An affine map takes its extremes at the corners, so four points bound the whole grid.
  for (auto [i, j] : {std::pair{0, 0}, std::pair{g.columns - 1, 0}, std::pair{0, g.rows - 1},
                      std::pair{g.columns - 1, g.rows - 1}}) {
    Vec2 c = expected(i, j);
    umin = std::min(umin, c.x);
    umax = std::max(umax, c.x);
    vmin = std::min(vmin, c.y);
    vmax = std::max(vmax, c.y);
  }
  const int W = colour.width, H = colour.height;
  // Every texel a bilinear read inside the uv rectangle may touch.
  auto lo = [](float t, int n) { return std::clamp(static_cast<int>(std::floor(t * n - 0.5f)), 0, n - 1); };
  auto hi = [](float t, int n) { return std::clamp(static_cast<int>(std::ceil(t * n - 0.5f)), 0, n - 1); };
  int x0 = lo(umin, W), x1 = hi(umax, W), y0 = lo(vmin, H), y1 = hi(vmax, H);
  if (x1 < x0 || y1 < y0) return out;
  const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;

  std::vector<float> shade = vertexShades(normals, sun);
  auto shadeAt = [&](double i, double j) {
    i = std::clamp(i, 0.0, g.columns - 1.0);
    j = std::clamp(j, 0.0, g.rows - 1.0);
    // The cell starts at most one short of the last row or column, so its right and lower
    // neighbours exist; on the far rim the fraction becomes 1 instead.
    int i0 = std::min(static_cast<int>(i), g.columns - 2), j0 = std::min(static_cast<int>(j), g.rows - 2);
    float ti = static_cast<float>(i - i0), tj = static_cast<float>(j - j0);
    const float* r0 = &shade[static_cast<size_t>(j0) * cols + static_cast<size_t>(i0)];
    const float* r1 = r0 + cols;
    return (r0[0] + (r0[1] - r0[0]) * ti) * (1 - tj) + (r1[0] + (r1[1] - r1[0]) * ti) * tj;
  };

  out.image.width = bw;
  out.image.height = bh;
  out.image.rgba.resize(static_cast<size_t>(bw) * bh * 4);
  for (int l = 0; l < bh; ++l) {
    double v = (y0 + l + 0.5) / H - uv0.y;
    for (int k = 0; k < bw; ++k) {
      double u = (x0 + k + 0.5) / W - uv0.x;
      // Cramer's rule for u = i * du.x + j * dv.x and v = i * du.y + j * dv.y, with u and v
      // measured from vertex (0, 0).
      double i = (u * dv.y - v * dv.x) / det, j = (du.x * v - du.y * u) / det;
      float s = shadeAt(i, j);
      const uint8_t* src = &colour.rgba[(static_cast<size_t>(y0 + l) * W + static_cast<size_t>(x0 + k)) * 4];
      uint8_t* dst = &out.image.rgba[(static_cast<size_t>(l) * bw + static_cast<size_t>(k)) * 4];
      // Light can exceed 1, so a bright channel may pass 255 (250 * 1.08 = 270); toByte clamps it
      // rather than letting it wrap.
      for (int c = 0; c < 3; ++c) dst[c] = toByte(src[c] * s);
      dst[3] = 255;
    }
  }
  // From uv' = (uv * W - x0) / bw. In the 130-wide example u = 0.25 lands at (64 - 63) / 130.
  out.uvMap[0] = static_cast<float>(W) / static_cast<float>(bw);
  out.uvMap[1] = static_cast<float>(H) / static_cast<float>(bh);
  out.uvMap[2] = -static_cast<float>(x0) / static_cast<float>(bw);
  out.uvMap[3] = -static_cast<float>(y0) / static_cast<float>(bh);
  return out;
}

Image bakeShadeMap(const GridInfo& g, const std::vector<Vec3>& normals, const Sun& sun) {
  Image out;
  if (!g.regular || normals.size() != static_cast<size_t>(g.columns) * g.rows) return out;
  out.width = g.columns;
  out.height = g.rows;
  out.rgba.resize(normals.size() * 4);
  for (size_t k = 0; k < normals.size(); ++k) {
    // Dividing by the maximum keeps the brightest light within a byte: flat ground under an
    // overhead sun reaches 1.08 and is stored as 255. Whoever reads the map must multiply by
    // kMaxHillshade again.
    uint8_t b = toByte(hillshade(normals[k], sun) / kMaxHillshade * 255);
    out.rgba[k * 4] = out.rgba[k * 4 + 1] = out.rgba[k * 4 + 2] = b;
    out.rgba[k * 4 + 3] = 255;
  }
  return out;
}

}  // namespace shell::render
