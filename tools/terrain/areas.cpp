#include "tools/terrain/areas.hpp"

#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace terrain {

const Area* skiArea(const char* key) {
  for (const Area& a : kSkiAreas)
    if (std::strcmp(a.key, key) == 0) return &a;
  return nullptr;
}

Ground readGround(const std::filesystem::path& content, const Area& a) {
  Ground g;
  g.cols = g.rows = a.samples;
  g.x0 = a.cx - a.hx;
  g.x1 = a.cx + a.hx;
  g.z0 = a.cz - a.hz;
  g.z1 = a.cz + a.hz;
  std::ifstream in(content / "terrain" / (std::string(a.file) + ".r16"), std::ios::binary);
  std::vector<uint16_t> raw(static_cast<size_t>(a.samples) * a.samples);
  in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size() * 2));
  if (!in) throw std::runtime_error(std::string("cannot read the heightmap of ") + a.key);
  g.h.resize(raw.size());
  for (size_t k = 0; k < raw.size(); ++k) g.h[k] = raw[k] / 65535.0 * a.height;
  g.low = 0;
  g.high = a.height;
  return g;
}

P2 towardViewer(const Area& a) {
  // The camera stands on the world's +z side; the root turns the map by its heading about +y.
  double t = a.headingDeg * 3.14159265358979 / 180;
  return {-std::sin(t), std::cos(t)};
}

P2 towardSun(const Area& a) {
  // make_scenes.py aims the sun along (0.45, 0.62, -0.64) of the start view's world; the map's
  // own axes are the world's turned back by its heading.
  double t = a.headingDeg * 3.14159265358979 / 180, wx = 0.45, wz = -0.64, m = std::hypot(wx, wz);
  return {(wx * std::cos(t) - wz * std::sin(t)) / m, (wx * std::sin(t) + wz * std::cos(t)) / m};
}

}  // namespace terrain
