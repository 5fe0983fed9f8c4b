// maasto-landcover CONTENT_DIR OUTDIR: paints the ground texture of every
// terrain into OUTDIR/<Edition>/maasto_pinta.png (and the geopark's sub-areas
// beside it).
//
// Reads the heightmaps (content/terrain); a ski resort's pistes and lifts come from the
// plan its sample server's records were made from (content/server), and a record that
// stands off them is reported; the geopark's roads are those of its road tables
// (content/resources).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "tools/terrain/areas.hpp"
#include "tools/terrain/geopark.hpp"
#include "tools/terrain/geopark_tables.hpp"
#include "tools/terrain/landcover.hpp"
#include "tools/terrain/records.hpp"
#include "tools/terrain/resort.hpp"
#include "tools/terrain/village.hpp"

namespace fs = std::filesystem;
using terrain::P2;

namespace {

// The geopark's roads and the radius of its villages' houses (the largest scale class
// the bigger), shares of the map's width.
constexpr double kTableRoadWidth = 0.0025, kBigVillage = 0.011, kVillage = 0.007;

P2 add(P2 a, P2 b, double k) { return {a.x + b.x * k, a.z + b.z * k}; }

// A road from p to the nearest edge of the map, bending gently.
terrain::Feature roadToEdge(const terrain::Ground& g, P2 p, double width) {
  double dl = p.x - g.x0, dr = g.x1 - p.x, dn = p.z - g.z0, ds = g.z1 - p.z;
  double m = std::min({dl, dr, dn, ds});
  P2 dir = m == dl ? P2{-1, 0} : m == dr ? P2{1, 0} : m == dn ? P2{0, -1} : P2{0, 1};
  terrain::Feature road{{p}, width};
  double step = (g.x1 - g.x0) / 60;
  for (int k = 1; k < 200; ++k) {
    double bend = std::sin(k * 0.35) * 0.45;
    P2 d{dir.x - dir.z * bend, dir.z + dir.x * bend};
    double dm = std::hypot(d.x, d.z);
    P2 q = add(road.path.back(), {d.x / dm, d.z / dm}, step);
    road.path.push_back(q);
    if (q.x < g.x0 || q.x > g.x1 || q.z < g.z0 || q.z > g.z1) break;
  }
  return road;
}

terrain::Place skiPlace(const terrain::Ground& g, const terrain::Area& area,
                        const std::vector<terrain::Record>& records) {
  terrain::Place place;
  place.winter = true;
  place.treeLine = terrain::kSkiTreeLine;
  place.waterLevel = g.low + (g.high - g.low) * 0.035;
  double span = std::max(g.x1 - g.x0, g.z1 - g.z0);
  terrain::Resort resort = terrain::planResort(g, terrain::towardViewer(area), area.lifts, area.pistes);
  // A record off its piste or lift means the sample data and the plan have drifted apart: its
  // marker would float over the forest.
  for (const std::string& m : terrain::recordsOffPlan(resort, records))
    std::fprintf(stderr, "maasto-landcover: %s: %s\n", area.key, m.c_str());
  place.pistes = resort.pistes;
  place.lifts = resort.lifts;
  place.bases = resort.bases;
  place.lakes = resort.lakes;
  place.sun = terrain::towardSun(area);
  // The village and its parking at the foot, a road from the parking out to the map's edge.
  P2 up{resort.summit.x - resort.village.x, resort.summit.z - resort.village.z};
  double m = std::hypot(up.x, up.z);
  terrain::VillagePlan village =
      terrain::planVillage(resort.village, {up.x / m, up.z / m}, span * 0.045, resort.pistes, resort.lifts);
  place.roads.push_back(roadToEdge(g, village.parking.front().centre, span * 0.007));
  place.streets = village.streets;
  place.buildings = village.buildings;
  place.parking = village.parking;
  return place;
}

bool writePng(const fs::path& path, const std::vector<uint8_t>& rgb, int w, int h) {
  fs::create_directories(path.parent_path());
  stbi_write_png_compression_level = 6;
  if (!stbi_write_png(path.string().c_str(), w, h, 3, rgb.data(), w * 3)) {
    std::fprintf(stderr, "maasto-landcover: cannot write %s\n", path.string().c_str());
    return false;
  }
  std::printf("%s %dx%d\n", path.string().c_str(), w, h);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: maasto-landcover CONTENT_DIR OUTDIR\n");
    return 2;
  }
  fs::path content = argv[1], out = argv[2];
  bool ok = true;
  try {
    for (const terrain::Area& t : terrain::kSkiAreas) {
      std::vector<terrain::Record> records;
      fs::path dir = content / "server" / t.file / "huolto";
      for (const auto& f : fs::directory_iterator(dir)) {
        std::string n = f.path().filename().string();
        if (n.find("_temp") != std::string::npos || n.find("_cam") != std::string::npos) continue;
        auto r = terrain::readRecords(f.path(), t.key);
        records.insert(records.end(), r.begin(), r.end());
      }
      std::sort(records.begin(), records.end(), [](const terrain::Record& a, const terrain::Record& b) { return a.id < b.id; });
      auto g = terrain::readGround(content, t);
      auto place = skiPlace(g, t, records);
      ok = writePng(out / t.key / "maasto_pinta.png", terrain::paint(g, place, t.texture, t.texture), t.texture,
                    t.texture) &&
           ok;
    }
    const terrain::Area& kGeopark = terrain::kGeoparkArea;
    auto g = terrain::readGround(content, kGeopark);
    auto place = terrain::geoparkPlace(g);
    double roadWidth = (g.x1 - g.x0) * kTableRoadWidth;
    for (auto& line : terrain::readTableRoads(content / "resources")) place.roads.push_back({line, roadWidth});
    for (const auto& v : terrain::readTableVillages(content / "resources"))
      place.villages.push_back({v.at, (g.x1 - g.x0) * (v.scale >= 500000 ? kBigVillage : kVillage)});
    ok = writePng(out / "Geopark" / "maasto_pinta.png", terrain::paint(g, place, kGeopark.texture, kGeopark.texture),
                  kGeopark.texture, kGeopark.texture) &&
         ok;
    for (const terrain::Area& t : terrain::kGeoparkSubAreas) {
      auto sub = terrain::readGround(content, t);
      sub.low = g.low;
      sub.high = g.high;
      ok = writePng(out / "Geopark" / (std::string(t.file) + "_pinta.png"),
                    terrain::paint(sub, place, t.texture, t.texture), t.texture, t.texture) &&
           ok;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "maasto-landcover: %s\n", e.what());
    return 1;
  }
  return ok ? 0 : 1;
}
