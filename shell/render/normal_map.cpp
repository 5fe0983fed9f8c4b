/*
 * Packs one normal per grid vertex into an RGBA8 texel and reads it back. Both directions use the
 * same scale and offset, so a change to one must be made in the other.
 */
#include "shell/render/normal_map.hpp"

#include <algorithm>
#include <cmath>

namespace shell::render {

using engine::Vec3;

Image buildNormalMap(const engine::Mesh& mesh, const GridInfo& g) {
  Image out;
  if (!g.regular) return out;
  out.width = g.columns;
  out.height = g.rows;
  out.rgba.resize(static_cast<size_t>(g.columns) * g.rows * 4);
  const auto& v = mesh.vertices;
  // Indices past the rim repeat the edge vertex, so a border difference spans one cell instead of
  // two.
  auto at = [&](int i, int j) {
    return v[static_cast<size_t>(std::clamp(j, 0, g.rows - 1)) * g.columns + std::clamp(i, 0, g.columns - 1)];
  };
  for (int j = 0; j < g.rows; ++j)
    for (int i = 0; i < g.columns; ++i) {
      // Central differences (one-sided at the rim) across the grid's two directions.
      Vec3 du = at(i + 1, j) - at(i - 1, j), dv = at(i, j + 1) - at(i, j - 1);
      Vec3 n = Vec3::cross(dv, du).normalized();
      if (n.y < 0) n = -n;
      // Without a surface to measure, straight up stands in, so the texel still unpacks to a
      // usable direction.
      if (n.sqrMagnitude() == 0) n = Vec3::up();
      uint8_t* p = &out.rgba[(static_cast<size_t>(j) * g.columns + i) * 4];
      // Maps -1..1 to 0..255: straight up, (0, 1, 0), is stored as (128, 255, 128).
      p[0] = static_cast<uint8_t>(std::lround((n.x * 0.5f + 0.5f) * 255));
      p[1] = static_cast<uint8_t>(std::lround((n.y * 0.5f + 0.5f) * 255));
      p[2] = static_cast<uint8_t>(std::lround((n.z * 0.5f + 0.5f) * 255));
      p[3] = 255;
    }
  return out;
}

Vec3 unpackNormal(const Image& map, int i, int j) {
  const uint8_t* p = &map.rgba[(static_cast<size_t>(j) * map.width + i) * 4];
  auto f = [](uint8_t b) { return static_cast<float>(b) / 255.0f * 2 - 1; };
  // Rounding to bytes alters the length slightly (128 unpacks to about 0.004, not 0), so the
  // result is normalised again. Indices are not checked and must lie inside the map.
  return Vec3{f(p[0]), f(p[1]), f(p[2])}.normalized();
}

}  // namespace shell::render
