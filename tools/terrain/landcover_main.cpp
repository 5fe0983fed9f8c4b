// maasto-landcover CONTENT_DIR OUTDIR: paints the ground texture of every
// terrain into OUTDIR/<Edition>/maasto_pinta.png (and the geopark's sub-areas
// beside it).
//
// Reads the heightmaps (content/terrain) and the sample server's slope and lift
// records (content/server), so every record's slope stands on a piste and every
// lift on a lift line; the geopark's roads are those of its road tables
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

#include "app/config/geo.hpp"
#include "app/config/muuttujat.hpp"
#include "tools/terrain/geopark.hpp"
#include "tools/terrain/landcover.hpp"
#include "tools/terrain/geopark_tables.hpp"

namespace fs = std::filesystem;
using terrain::P2;

namespace {

// Must match tools/terrain/make_scenes.py: heightmap, centre, half spans,
// height, texture side.
struct Terrain {
  const char* key;
  const char* file;
  int samples;
  double cx, cz, hx, hz, height;
  int texture;
};
const Terrain kSki[] = {
    {"Vaaro", "vaaro", 513, 15, 3, 820, 970, 500 / 1.9358491, 2048},
    {"Kupura", "kupura", 513, 0, -3, 1797, 1875, 380 / 1.5031315, 2048},
    {"Selko", "selko", 513, -2, 0, 4805.5, 3559.5, 753.921, 2048},
};
// The geopark's roads and the radius of its villages' houses (the largest scale class
// the bigger), shares of the map's width.
constexpr double kTableRoadWidth = 0.0025, kBigVillage = 0.011, kVillage = 0.007;
const Terrain kGeopark = {"Geopark", "geopark", 513, -3, 4, 2399, 2102, 150 / 3.0666666, 2048};
const Terrain kSubAreas[] = {
    {"virvajoki", "virvajoki", 257, -1200, 800, 450, 350, 150 / 3.0666666, 1024},
    {"ruvaska", "ruvaska", 257, 700, -600, 400, 400, 150 / 3.0666666, 1024},
    {"selus", "selus", 257, 1500, 1250, 350, 300, 150 / 3.0666666, 1024},
};

terrain::Ground readGround(const fs::path& content, const Terrain& t) {
  terrain::Ground g;
  g.cols = g.rows = t.samples;
  g.x0 = t.cx - t.hx;
  g.x1 = t.cx + t.hx;
  g.z0 = t.cz - t.hz;
  g.z1 = t.cz + t.hz;
  std::ifstream in(content / "terrain" / (std::string(t.file) + ".r16"), std::ios::binary);
  std::vector<uint16_t> raw(static_cast<size_t>(t.samples) * t.samples);
  in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size() * 2));
  if (!in) throw std::runtime_error(std::string("cannot read the heightmap of ") + t.key);
  g.h.resize(raw.size());
  for (size_t k = 0; k < raw.size(); ++k) g.h[k] = raw[k] / 65535.0 * t.height;
  g.low = 0;
  g.high = t.height;
  return g;
}

struct Record {
  std::string id, name;
  std::vector<P2> points;  // position, then lift ends where given
};

// The records of a status script: "*id
// name|...|...|...|...|position|status|bottom|top|...".
std::vector<Record> readRecords(const fs::path& file, const char* key) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  Muuttujat::reset();
  Muuttujat::selectEdition(key);
  Muuttujat::fillEditionBlock(nullptr, 0, 0);
  GeoRecord r = Muuttujat::geoRecord();
  float kn = Muuttujat::ero_n / Muuttujat::ero_N, ke = Muuttujat::ero_e / Muuttujat::ero_E;
  auto model = [&](const std::string& s, P2& out) {
    if (s.find(',') == std::string::npos) return false;
    try {
      GeoPosition g = readGeoPosition(s, r.NE_avainluku);
      GeoModelPoint p = geoToModel(r, g.N, g.E, kn, ke);
      out = {p.x, p.z};
      return true;
    } catch (...) {
      return false;
    }
  };
  std::vector<Record> out;
  size_t start = 0;
  while ((start = text.find('*', start)) != std::string::npos) {
    size_t end = std::min(text.find('*', start + 1), text.find('\n', start));
    std::string line = text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    start = end == std::string::npos ? text.size() : end;
    std::vector<std::string> f;
    std::stringstream fs(line);
    for (std::string part; std::getline(fs, part, '|');) f.push_back(part);
    if (f.size() < 6) continue;
    Record rec;
    rec.id = f[0].substr(0, f[0].find(' '));
    rec.name = f[0];
    P2 p;
    if (!model(f[5], p)) continue;
    rec.points.push_back(p);
    for (size_t k : {7u, 8u})
      if (k < f.size() && model(f[k], p)) rec.points.push_back(p);
    out.push_back(rec);
  }
  return out;
}

bool endsWith(const std::string& s, const char* tail) {
  std::string t = tail;
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

P2 add(P2 a, P2 b, double k) { return {a.x + b.x * k, a.z + b.z * k}; }
P2 clampIn(const terrain::Ground& g, P2 p, double margin) {
  return {std::clamp(p.x, g.x0 + margin, g.x1 - margin), std::clamp(p.z, g.z0 + margin, g.z1 - margin)};
}

double steepest(const terrain::Ground& g, const std::vector<P2>& path) {
  double best = 0;
  for (P2 p : path) {
    P2 gr = g.gradient(p.x, p.z);
    best = std::max(best, std::hypot(gr.x, gr.z));
  }
  return best;
}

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

terrain::Place skiPlace(const terrain::Ground& g, const std::vector<Record>& records) {
  terrain::Place place;
  place.winter = true;
  place.treeLine = 0.62;
  place.waterLevel = g.low + (g.high - g.low) * 0.035;
  double span = std::max(g.x1 - g.x0, g.z1 - g.z0);
  double width = span * 0.022, step = span / 400;
  auto pisteFrom = [&](const std::vector<P2>& path, const std::string& name) {
    if (path.size() < 2) return;
    terrain::Piste p{path, width, terrain::difficultyOf(name.c_str(), steepest(g, path))};
    place.pistes.push_back(std::move(p));
  };
  for (const Record& r : records) {
    if (r.id.find("_rav") != std::string::npos || r.name.find("Ravintola") != std::string::npos) continue;
    P2 p = r.points[0];
    if (endsWith(r.id, "_rinne")) {
      // The slope's record stands on its piste: from the top above it down the
      // fall line.
      auto up = terrain::climbLine(g, p, step, span * 0.25);
      std::vector<P2> path(up.rbegin(), up.rend());
      auto down = terrain::fallLine(g, p, step, span * 0.3);
      path.insert(path.end(), down.begin() + 1, down.end());
      pisteFrom(path, r.name);
    } else if (endsWith(r.id, "_hissi")) {
      terrain::Lift lift;
      if (r.points.size() >= 3) {
        lift = {r.points[1], r.points[2]};
        if (g.at(lift.bottom.x, lift.bottom.z) > g.at(lift.top.x, lift.top.z)) std::swap(lift.bottom, lift.top);
      } else {
        // Only the lift's position is known: it climbs the fall line through
        // it.
        P2 gr = g.gradient(p.x, p.z);
        double m = std::max(std::hypot(gr.x, gr.z), 1e-9);
        P2 dir{gr.x / m, gr.z / m};
        double half = span * 0.09;
        lift = {clampIn(g, add(p, dir, -half), span * 0.01), clampIn(g, add(p, dir, half), span * 0.01)};
      }
      place.lifts.push_back(lift);
      // A piste from the lift's top, beside the lift, down the fall line.
      P2 d{lift.top.x - lift.bottom.x, lift.top.z - lift.bottom.z};
      double m = std::max(std::hypot(d.x, d.z), 1e-9);
      P2 side{-d.z / m, d.x / m};
      pisteFrom(terrain::fallLine(g, clampIn(g, add(lift.top, side, width * 1.3), 1), step, span * 0.35), r.name);
    }
  }
  // The village and its parking at the foot of the lowest lift, a road out to
  // the map's edge.
  if (!place.lifts.empty()) {
    P2 base = place.lifts[0].bottom;
    for (const auto& l : place.lifts)
      if (g.at(l.bottom.x, l.bottom.z) < g.at(base.x, base.z)) base = l.bottom;
    P2 gr = g.gradient(base.x, base.z);
    double m = std::max(std::hypot(gr.x, gr.z), 1e-9);
    P2 centre = clampIn(g, add(base, {-gr.x / m, -gr.z / m}, span * 0.045), span * 0.06);
    place.villages.push_back({centre, span * 0.035});
    place.roads.push_back(roadToEdge(g, centre, span * 0.006));
  }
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
    for (const Terrain& t : kSki) {
      std::vector<Record> records;
      fs::path dir = content / "server" / t.file / "huolto";
      for (const auto& f : fs::directory_iterator(dir)) {
        std::string n = f.path().filename().string();
        if (n.find("_temp") != std::string::npos || n.find("_cam") != std::string::npos) continue;
        auto r = readRecords(f.path(), t.key);
        records.insert(records.end(), r.begin(), r.end());
      }
      std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.id < b.id; });
      auto g = readGround(content, t);
      auto place = skiPlace(g, records);
      ok = writePng(out / t.key / "maasto_pinta.png", terrain::paint(g, place, t.texture, t.texture), t.texture,
                    t.texture) &&
           ok;
    }
    auto g = readGround(content, kGeopark);
    auto place = terrain::geoparkPlace(g);
    double roadWidth = (g.x1 - g.x0) * kTableRoadWidth;
    for (auto& line : terrain::readTableRoads(content / "resources")) place.roads.push_back({line, roadWidth});
    for (const auto& v : terrain::readTableVillages(content / "resources"))
      place.villages.push_back({v.at, (g.x1 - g.x0) * (v.scale >= 500000 ? kBigVillage : kVillage)});
    ok = writePng(out / "Geopark" / "maasto_pinta.png", terrain::paint(g, place, kGeopark.texture, kGeopark.texture),
                  kGeopark.texture, kGeopark.texture) &&
         ok;
    for (const Terrain& t : kSubAreas) {
      auto sub = readGround(content, t);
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
