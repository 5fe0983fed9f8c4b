#include "tools/terrain/geopark.hpp"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "tools/terrain/areas.hpp"

namespace terrain {

namespace {

constexpr double kWaterLine = 0.16;  // share of the height range below which flat ground is lake
// An esker's crest stands this share of the height range above the ground kEskerFlank model
// units to either side of it; kEskerStep model units between its points.
constexpr double kEskerRise = 0.06, kEskerFlank = 200, kEskerStep = 8;

}  // namespace

Ground readGeoparkGround(const std::filesystem::path& contentDir) { return readGround(contentDir, kGeoparkArea); }

std::vector<std::vector<P2>> eskerCrests(const Ground& g) {
  std::vector<std::vector<P2>> out;
  const double rise = (g.high - g.low) * kEskerRise, side = kEskerFlank * 0.7071;
  for (int i = 0; i < 3; ++i) {
    std::vector<P2> run;
    for (double along = -3400; along <= 3400; along += kEskerStep) {
      double across = -1600.0 + 1500.0 * i + 220 * std::sin(along / 700 + i);
      P2 p{(along + across) * 0.7071, (along - across) * 0.7071};
      bool inside = p.x - side > g.x0 && p.x + side < g.x1 && p.z - side > g.z0 && p.z + side < g.z1;
      bool ridge = inside && g.at(p.x, p.z) > std::max(g.at(p.x - side, p.z + side), g.at(p.x + side, p.z - side)) + rise;
      if (ridge) run.push_back(p);
      if ((!ridge || along + kEskerStep > 3400) && run.size() >= 3) out.push_back(run);
      if (!ridge) run.clear();
    }
  }
  return out;
}

Place geoparkPlace(const Ground& g) {
  Place place;
  place.winter = false;
  place.waterLevel = g.low + (g.high - g.low) * kWaterLine;
  double span = std::max(g.x1 - g.x0, g.z1 - g.z0);
  for (auto& crest : eskerCrests(g)) place.eskers.push_back({std::move(crest), span * 0.024});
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
