// The ski resorts' plan on their fells, the sample records standing on it, and what the
// painter makes of a piste.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "tools/terrain/areas.hpp"
#include "tools/terrain/records.hpp"
#include "tools/terrain/resort.hpp"
#include "tools/terrain/village.hpp"

namespace fs = std::filesystem;
using terrain::P2;

namespace {

double dist(P2 a, P2 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Reads the area's sample records from its huolto folder, leaving out files with "_temp" or "_cam"
// in their names. Directory iteration has no fixed order, so callers may count or search the
// result but not rely on positions in it. A missing folder throws and fails the test.
std::vector<terrain::Record> sampleRecords(const terrain::Area& a) {
  std::vector<terrain::Record> out;
  std::string dir = a.file;
  for (const auto& f : fs::directory_iterator(fs::path("content/server") / dir / "huolto")) {
    std::string n = f.path().filename().string();
    if (n.find("_temp") != std::string::npos || n.find("_cam") != std::string::npos) continue;
    auto r = terrain::readRecords(f.path(), a.key);
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

}  // namespace

TEST(ResortPlan, LiftsClimbFromTheVillageAndPistesRunDownToThem) {
  for (const terrain::Area& a : terrain::kSkiAreas) {
    SCOPED_TRACE(a.key);
    terrain::Ground g = terrain::readGround("content", a);
    terrain::Resort r = terrain::planResort(g, terrain::towardViewer(a), a.lifts, a.pistes);
    // The relief here is the ground height at the summit, not the summit minus the lowest point,
    // so the height limits below are shares of that height.
    double span = std::max(g.x1 - g.x0, g.z1 - g.z0), relief = g.at(r.summit.x, r.summit.z);
    ASSERT_EQ(r.lifts.size(), static_cast<size_t>(a.lifts));
    ASSERT_EQ(r.pistes.size(), static_cast<size_t>(a.pistes));
    // The village lies on the side the start view looks at, so it is in sight at start.
    P2 v = terrain::towardViewer(a);
    // The dot product measures how far the village lies from the summit along v. A positive sign
    // alone would accept a village barely on that side, hence the margin of a tenth of the span.
    EXPECT_GT((r.village.x - r.summit.x) * v.x + (r.village.z - r.summit.z) * v.z, span * 0.1);
    for (const terrain::Lift& l : r.lifts) {
      EXPECT_GT(g.at(l.top.x, l.top.z) - g.at(l.bottom.x, l.bottom.z), relief * 0.12);
      EXPECT_LT(dist(l.bottom, r.village), span * 0.5);
    }
    std::set<terrain::Difficulty> seen;
    double total = 0, drop = 0;
    for (const terrain::Piste& p : r.pistes) {
      seen.insert(p.difficulty);
      P2 top = p.path.front(), foot = p.path.back();
      EXPECT_GT(g.at(top.x, top.z) - g.at(foot.x, foot.z), relief * 0.05);  // downhill, if gently
      drop += g.at(top.x, top.z) - g.at(foot.x, foot.z);
      // Starts above any real distance, so the minimum is the gap to the nearest bottom station.
      // On a span of 10000 a run may end at most 300 from one.
      double toLift = 1e300;
      for (const terrain::Lift& l : r.lifts) toLift = std::min(toLift, dist(foot, l.bottom));
      EXPECT_LT(toLift, span * 0.03) << "a run that ends away from every lift";
      // Long runs, not blobs: even the nursery runs of the short lifts are several widths long.
      double length = 0;
      for (size_t k = 1; k < p.path.size(); ++k) length += dist(p.path[k - 1], p.path[k]);
      EXPECT_GT(length, p.width * 3);
      total += length;
    }
    // The means ask more than the limits on single runs: with a relief of 400 one run may drop
    // just over 20, but the average has to pass 80.
    EXPECT_GT(total / static_cast<double>(r.pistes.size()), span * 0.15);
    EXPECT_GT(drop / static_cast<double>(r.pistes.size()), relief * 0.2);
    EXPECT_EQ(seen.size(), 4u) << "every difficulty colour on the map";
  }
}

// Stations closer than this share of the span count as one.
double clusters(const std::vector<P2>& points, double apart) {
  // Greedy count: a point is kept only if it is at least "apart" from those kept before it, so the
  // order matters. With a gap of 3, the points 0, 2, 4 give two clusters, while 2, 0, 4 give one.
  std::vector<P2> seen;
  for (P2 p : points)
    if (std::none_of(seen.begin(), seen.end(), [&](P2 q) { return dist(p, q) < apart; })) seen.push_back(p);
  return static_cast<double>(seen.size());
}

// Two segments cross when the ends of each lie on opposite sides of the other, seen as signed
// areas of opposite sign. For (0,0)-(10,0) and (5,-5)-(5,5) both pairs give -50 and 50 in some
// order, so they cross. The strict comparison lets lifts share a station: a touching end gives
// zero.
bool cross(const terrain::Lift& a, const terrain::Lift& b) {
  auto side = [](P2 p, P2 q, P2 r) { return (q.x - p.x) * (r.z - p.z) - (q.z - p.z) * (r.x - p.x); };
  return side(a.bottom, a.top, b.bottom) * side(a.bottom, a.top, b.top) < 0 &&
         side(b.bottom, b.top, a.bottom) * side(b.bottom, b.top, a.top) < 0;
}

TEST(ResortPlan, StationsSpreadLiftsDoNotCrossRunsVaryLakesKeepClear) {
  for (const terrain::Area& a : terrain::kSkiAreas) {
    SCOPED_TRACE(a.key);
    terrain::Ground g = terrain::readGround("content", a);
    terrain::Resort r = terrain::planResort(g, terrain::towardViewer(a), a.lifts, a.pistes);
    double span = std::max(g.x1 - g.x0, g.z1 - g.z0);
    std::vector<P2> tops, bottoms;
    for (const terrain::Lift& l : r.lifts) tops.push_back(l.top), bottoms.push_back(l.bottom);
    EXPECT_GE(clusters(tops, span * 0.03), 3);
    EXPECT_GE(clusters(bottoms, span * 0.03), 4);
    for (size_t i = 0; i < r.lifts.size(); ++i)
      for (size_t j = i + 1; j < r.lifts.size(); ++j) EXPECT_FALSE(cross(r.lifts[i], r.lifts[j])) << i << " and " << j;
    // Runs broaden on the open fell and differ from each other in width.
    std::set<long> widths;
    for (const terrain::Piste& p : r.pistes) {
      // There is one width per path point. The assertion stops the test before the per-point
      // widths are judged against a path they do not match.
      ASSERT_EQ(p.widths.size(), p.path.size());
      // Widths are compared in whole thousandths of the span, so near-equal runs count once: on a
      // span of 5000, widths 48 and 52 both round to 10.
      widths.insert(std::lround(p.width / span * 1000));
      // The run's own width is the floor for its widths along the path; the factor only forgives
      // rounding.
      for (double w : p.widths) EXPECT_GE(w, p.width * 0.999);
    }
    EXPECT_GE(widths.size(), 4u);
    // Frozen lakes lie off the runs.
    EXPECT_FALSE(r.lakes.empty());
    // The full width is added although a run reaches only half of it to each side, which leaves a
    // gap. A lake of radius 40 beside a run 20 wide needs its centre more than 60 from the path.
    for (const terrain::Site& l : r.lakes)
      for (const terrain::Piste& p : r.pistes) EXPECT_GT(terrain::distanceToPath(l.centre, p.path), l.radius + p.width);
  }
}

TEST(ResortPlan, SampleRecordsStandOnTheirPistesAndLifts) {
  for (const terrain::Area& a : terrain::kSkiAreas) {
    SCOPED_TRACE(a.key);
    terrain::Resort r =
        terrain::planResort(terrain::readGround("content", a), terrain::towardViewer(a), a.lifts, a.pistes);
    auto records = sampleRecords(a);
    int lifts = 0, slopes = 0;
    for (const auto& rec : records) {
      lifts += rec.id.ends_with("_hissi");
      slopes += rec.id.ends_with("_rinne");
    }
    EXPECT_EQ(lifts, a.lifts);
    // An area whose samples hold no slope records passes, but once there is one, there must be as
    // many as planned pistes. Lift records have no such exception.
    if (slopes) {
      EXPECT_EQ(slopes, a.pistes);
    }
    // Each complaint becomes a failure of its own, so one run lists them all.
    for (const std::string& m : terrain::recordsOffPlan(r, records)) ADD_FAILURE() << m;
  }
}

TEST(ResortPlan, RecordsOffThePlanAreNamed) {
  terrain::Resort r;
  // The piste runs along x = 0 and is 20 wide, so it reaches 10 to each side: a record at x = 8
  // stands on it and one at 15 does not. The lift runs along x = 10 from z = 100 up to z = 0.
  r.pistes.push_back({{{0, 0}, {0, 100}}, 20, terrain::Difficulty::Red, {}});
  r.lifts.push_back({{10, 100}, {10, 0}});
  // Each record breaks at most one rule, so exactly one complaint is expected. A lift record with
  // three points has its last two checked against the stations, where (30, 0) misses the top by
  // 20; one with a single point only has to stand by the line.
  struct Case {
    terrain::Record record;
    const char* complaint;  // empty: on the plan
  } cases[] = {
      {{"ko_1_rinne", "Punainen 1", {{8, 50}}}, ""},
      {{"ko_1_rinne", "Punainen 1", {{15, 50}}}, "stands off every piste"},
      {{"ko_1_rinne", "Musta 1", {{0, 50}}}, "named for another difficulty"},
      {{"ko_1_hissi", "Tuolihissi 1", {{10, 40}, {10, 100}, {10, 0}}}, ""},
      {{"ko_1_hissi", "Tuolihissi 1", {{10, 40}, {10, 100}, {30, 0}}}, "stands off every lift"},
      {{"ov_1_hissi", "Tuolihissi 1", {{10, 40}}}, ""},
      {{"ov_1_hissi", "Tuolihissi 1", {{40, 40}}}, "stands off every lift"},
  };
  for (const Case& c : cases) {
    auto out = terrain::recordsOffPlan(r, {c.record});
    if (!*c.complaint) {
      EXPECT_TRUE(out.empty()) << c.record.name << ": " << (out.empty() ? "" : out[0]);
    } else {
      ASSERT_EQ(out.size(), 1u) << c.record.name;
      EXPECT_NE(out[0].find(c.complaint), std::string::npos) << out[0];
    }
  }
}

TEST(Landcover, PistesShowTheirDifficultyOnWhiteThroughDarkForest) {
  // A gentle slope below the tree line with one piste down its middle.
  terrain::Ground g;
  // 33 points over 320 units put the grid points 10 apart.
  g.cols = g.rows = 33;
  g.x0 = g.z0 = 0;
  g.x1 = g.z1 = 320;
  g.h.resize(33 * 33);
  // Heights fall from 40 in the first row to 24 in the last, and the columns add at most 0.32.
  for (int j = 0; j < 33; ++j)
    for (int i = 0; i < 33; ++i) g.h[static_cast<size_t>(j) * 33 + i] = 40 - j * 0.5 + i * 0.01;
  g.low = 0;
  g.high = 100;
  const float tints[4][3] = {{0.15f, 0.62f, 0.25f}, {0.12f, 0.38f, 0.85f}, {0.86f, 0.14f, 0.14f}, {0.08f, 0.08f, 0.10f}};
  // The loop number is cast to the difficulty, so the tints above must stay in the order of the
  // enum's values.
  for (int d = 0; d < 4; ++d) {
    terrain::Place place;
    place.pistes.push_back({{{160, 20}, {160, 300}}, 40, static_cast<terrain::Difficulty>(d), {}});
    const int side = 128;
    auto rgb = terrain::paint(g, place, side, side);
    // Reads one colour channel of the pixel nearest to a ground position, scaled to 0..1. The
    // edges map to pixels 0 and 127, and x = 160 gives 63.5, which rounds to 64.
    auto at = [&](double x, double z, int c) {
      int i = static_cast<int>(std::lround(x / 320 * (side - 1))), j = static_cast<int>(std::lround(z / 320 * (side - 1)));
      return rgb[(static_cast<size_t>(j) * side + i) * 3 + c] / 255.0f;
    };
    SCOPED_TRACE(d);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(at(160, 160, c), tints[d][c], 0.08);  // the centre line
    // 14 units off the centre is past the coloured line but still inside the half width of 20.
    for (int c = 0; c < 3; ++c) EXPECT_GT(at(160 + 14, 160, c), 0.85f);         // groomed snow
    // The forest beside it is dark on average (crowns with snow between them).
    double sum = 0;
    int n = 0;
    // Averages 48 by 32 samples, because a single one may hit snow between crowns. They end at x =
    // 97.5, well short of the run's edge at 140.
    for (double z = 100; z < 220; z += 2.5)
      for (double x = 20; x < 100; x += 2.5, ++n) sum += (at(x, z, 0) + at(x, z, 1) + at(x, z, 2)) / 3;
    EXPECT_LT(sum / n, 0.4);
  }
}

TEST(Village, HousesLineTheStreetsOffThePistesAndLifts) {
  // A village of radius 100 with a piste running through its middle and a lift beside it.
  std::vector<terrain::Piste> pistes{{{{0, -300}, {0, 300}}, 30, terrain::Difficulty::Blue, {}}};
  std::vector<terrain::Lift> lifts{{{60, -300}, {60, 300}}};
  terrain::VillagePlan v = terrain::planVillage({0, 0}, {0, 1}, 100, pistes, lifts);
  ASSERT_FALSE(v.streets.empty());
  ASSERT_EQ(v.parking.size(), 1u);
  EXPECT_GT(v.buildings.size(), 10u);
  for (const terrain::Building& b : v.buildings) {
    // The house's half width is added to the piste's 15, so a house with half width 5 must be
    // centred more than 20 from the middle line.
    EXPECT_GT(std::fabs(b.centre.x), 15 + b.halfWidth) << "a house on the piste";
    // Only the centre is measured against the lift line here, not the walls.
    EXPECT_GT(std::fabs(b.centre.x - 60), 3) << "a house under the lift";
    double toStreet = 1e300;
    for (const terrain::Feature& s : v.streets) toStreet = std::min(toStreet, terrain::distanceToPath(b.centre, s.path));
    EXPECT_LT(toStreet, 20) << "a house away from every street";
  }
}
