#include "tools/terrain/geopark.hpp"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace terrain {

namespace {

constexpr double kWaterLine = 0.16;  // share of the height range below which flat ground is lake

}  // namespace

Ground readGeoparkGround(const std::filesystem::path& contentDir) {
  Ground g;
  g.cols = g.rows = kGeoparkSamples;
  g.x0 = kGeoparkCx - kGeoparkHx;
  g.x1 = kGeoparkCx + kGeoparkHx;
  g.z0 = kGeoparkCz - kGeoparkHz;
  g.z1 = kGeoparkCz + kGeoparkHz;
  std::ifstream in(contentDir / "terrain" / "geopark.r16", std::ios::binary);
  std::vector<uint16_t> raw(static_cast<size_t>(kGeoparkSamples) * kGeoparkSamples);
  in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size() * 2));
  if (!in) throw std::runtime_error("cannot read the heightmap of Geopark");
  g.h.resize(raw.size());
  for (size_t k = 0; k < raw.size(); ++k) g.h[k] = raw[k] / 65535.0 * kGeoparkHeight;
  g.low = 0;
  g.high = kGeoparkHeight;
  return g;
}

Place geoparkPlace(const Ground& g) {
  Place place;
  place.winter = false;
  place.waterLevel = g.low + (g.high - g.low) * kWaterLine;
  double span = std::max(g.x1 - g.x0, g.z1 - g.z0);
  // Eskers: long winding ridges of sand left by the ice, running north-west to
  // south-east.
  for (int e = 0; e < 2; ++e) {
    Feature esker{{}, span * 0.012};
    for (int k = 0; k <= 40; ++k) {
      double t = k / 40.0;
      double x = g.x0 + (g.x1 - g.x0) * (0.1 + 0.8 * t);
      double z = g.z0 + (g.z1 - g.z0) * (e ? 0.25 + 0.3 * t : 0.55 + 0.35 * t) + std::sin(t * 9 + e) * span * 0.025;
      esker.path.push_back({x, z});
    }
    place.eskers.push_back(esker);
  }
  // Rivers run down from the higher ground to the lakes.
  for (P2 from : {P2{g.x0 + (g.x1 - g.x0) * 0.15, g.z0 + (g.z1 - g.z0) * 0.2},
                  P2{g.x0 + (g.x1 - g.x0) * 0.85, g.z0 + (g.z1 - g.z0) * 0.75},
                  P2{g.x0 + (g.x1 - g.x0) * 0.45, g.z0 + (g.z1 - g.z0) * 0.4}}) {
    auto path = fallLine(g, from, span / 300, span * 0.8);
    if (path.size() > 2) place.rivers.push_back({path, span * 0.005});
  }
  return place;
}

}  // namespace terrain
