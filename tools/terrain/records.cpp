/*
 * Turns the status scripts' text into records in model coordinates and measures those against a
 * planned resort. Reading goes through the global Muuttujat settings, which each call resets and
 * switches to its edition, so calls must not overlap and the last edition stays selected. The
 * check takes each record's kind from the ending of its id and relies on the reader keeping only
 * records with at least one point.
 */
#include "tools/terrain/records.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/config/geo.hpp"
#include "app/config/muuttujat.hpp"

namespace terrain {

namespace {

bool endsWith(const std::string& s, const char* tail) {
  std::string t = tail;
  // The size test comes first because the subtraction would wrap round for an id shorter than the
  // tail.
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// A lift's end may miss the plan by the rounding of six decimals of a degree.
constexpr double kLiftEndSlack = 2;  // model units

}  // namespace

std::vector<Record> readRecords(const std::string& text, const char* key) {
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
    // A record ends at the next star or line end, whichever is nearer; npos is the largest value,
    // so min passes over a missing one.
    size_t end = std::min(text.find('*', start + 1), text.find('\n', start));
    std::string line = text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    start = end == std::string::npos ? text.size() : end;
    std::vector<std::string> f;
    std::stringstream fs(line);
    for (std::string part; std::getline(fs, part, '|');) f.push_back(part);
    if (f.size() < 6) continue;
    Record rec;
    rec.id = f[0].substr(0, f[0].find(' '));
    rec.name = f[0].find(' ') == std::string::npos ? "" : f[0].substr(f[0].find(' ') + 1);
    P2 p;
    if (!model(f[5], p)) continue;
    rec.points.push_back(p);
    // An unreadable end is skipped, so only a record with three points is sure to have both ends,
    // bottom before top.
    for (size_t k : {7u, 8u})
      if (k < f.size() && model(f[k], p)) rec.points.push_back(p);
    out.push_back(rec);
  }
  return out;
}

std::vector<Record> readRecords(const std::filesystem::path& file, const char* key) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return readRecords(ss.str(), key);
}

std::vector<std::string> recordsOffPlan(const Resort& resort, const std::vector<Record>& records) {
  std::vector<std::string> out;
  for (const Record& r : records) {
    if (endsWith(r.id, "_rinne")) {
      const Piste* best = nullptr;
      double d = 1e300;
      for (const Piste& p : resort.pistes) {
        double e = distanceToPath(r.points[0], p.path);
        if (e < d) d = e, best = &p;
      }
      // With a width of 30 a marker may stand 15 from the centre line. The piste's own difficulty
      // is the fallback, so a name without a colour word passes.
      if (!best || d > best->width * 0.5)
        out.push_back("slope " + r.name + " stands off every piste");
      else if (difficultyOf(r.name.c_str(), best->difficulty) != best->difficulty)
        out.push_back("slope " + r.name + " is named for another difficulty than its piste's");
    } else if (endsWith(r.id, "_hissi")) {
      double d = 1e300;
      for (const Lift& l : resort.lifts) {
        // The worse of the two ends counts, so both must fit the same lift; without both, the
        // position's distance to the lift line decides.
        if (r.points.size() >= 3)
          d = std::min(d, std::max(std::hypot(r.points[1].x - l.bottom.x, r.points[1].z - l.bottom.z),
                                   std::hypot(r.points[2].x - l.top.x, r.points[2].z - l.top.z)));
        else
          d = std::min(d, distanceToPath(r.points[0], {l.bottom, l.top}));
      }
      if (d > kLiftEndSlack) out.push_back("lift " + r.name + " stands off every lift of the plan");
    }
  }
  return out;
}

}  // namespace terrain
