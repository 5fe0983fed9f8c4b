// The packaged geopark tables agree with the ground texture painted for them: a road of the
// tables runs on painted road, lies over a lake only for a bridge's length, a house or a
// village stands on land and a lake's name on its lake, all by the painter's own water rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/places/table_text.hpp"
#include "app/places/tools/roads/table_files.hpp"
#include "engine/resources/image.hpp"
#include "tools/terrain/geopark.hpp"
#include "tools/terrain/geopark_tables.hpp"
#include "tools/terrain/water.hpp"

namespace {

const std::filesystem::path kResources = std::filesystem::path(MAASTO_CONTENT_DIR) / "resources";

std::vector<float> numbers(const char* name) {
  std::string text = tiet::lueTiedosto(kResources / name);
  std::vector<float> out(paikat::riviMaara(text));
  paikat::lueLuvut(text, std::span<float>(out), name);
  return out;
}
std::vector<std::string> texts(const char* name) { return paikat::tekstirivit(tiet::lueTiedosto(kResources / name)); }

struct Geopark {
  terrain::Ground g = terrain::readGeoparkGround(MAASTO_CONTENT_DIR);
  terrain::Place place = terrain::geoparkPlace(g);
};
const Geopark& geopark() {
  static const Geopark kGeopark;
  return kGeopark;
}

std::string at(float e, float n) { return "(" + std::to_string(e) + ", " + std::to_string(n) + ")"; }

TEST(GeoparkSampleData, EveryTableRoadPointLiesOnPaintedRoad) {
  auto image = engine::decodeImage(tiet::lueTiedosto(std::filesystem::path(MAASTO_GENERATED_DIR) / "Geopark/maasto_pinta.png"));
  ASSERT_TRUE(image);
  const terrain::Ground& g = geopark().g;
  auto isRoad = [&](int i, int j) {
    if (i < 0 || j < 0 || i >= image->width || j >= image->height) return false;
    const uint8_t* px = &image->rgba[(static_cast<size_t>(j) * image->width + i) * 4];
    return px[0] == terrain::kSummerRoadRgb[0] && px[1] == terrain::kSummerRoadRgb[1] &&
           px[2] == terrain::kSummerRoadRgb[2];
  };
  constexpr int kReach = 2;  // texels: a point's own texel may be a shade off the line it centres
  auto e = numbers("tiekoordE.txt"), n = numbers("tiekoordN.txt");
  ASSERT_EQ(e.size(), n.size());
  ASSERT_FALSE(e.empty());
  size_t off = 0;
  std::string first;
  for (size_t k = 0; k < e.size(); ++k) {
    int ci = static_cast<int>(std::lround((e[k] - g.x0) / (g.x1 - g.x0) * (image->width - 1)));
    int cj = static_cast<int>(std::lround((n[k] - g.z0) / (g.z1 - g.z0) * (image->height - 1)));
    bool found = false;
    for (int dj = -kReach; dj <= kReach && !found; ++dj)
      for (int di = -kReach; di <= kReach && !found; ++di) found = isRoad(ci + di, cj + dj);
    if (!found && off++ == 0) first = "row " + std::to_string(k) + " at " + at(e[k], n[k]);
  }
  EXPECT_EQ(off, 0u) << "of " << e.size() << " road points, first " << first;
}

TEST(GeoparkSampleData, TableRoadsCrossLakesOnlyOnShortBridges) {
  constexpr double kLongestBridge = 25;  // model units
  auto e = numbers("tiekoordE.txt"), n = numbers("tiekoordN.txt"), road = numbers("tiekoordTieInd.txt");
  ASSERT_EQ(road.size(), e.size());
  size_t long_ = 0;
  std::string first;
  double over = 0;  // model units of the current stretch over a lake
  bool counted = false;
  for (size_t k = 0; k < e.size(); ++k) {
    bool lake = terrain::isLake(geopark().g, geopark().place, {e[k], n[k]});
    if (k > 0 && road[k] == road[k - 1] && lake) {
      over += std::hypot(e[k] - e[k - 1], n[k] - n[k - 1]);
    } else {
      over = 0;
      counted = false;
    }
    if (over > kLongestBridge && !counted) {
      counted = true;
      if (long_++ == 0) first = "row " + std::to_string(k) + " at " + at(e[k], n[k]);
    }
  }
  EXPECT_EQ(long_, 0u) << "crossings longer than a bridge, first " << first;
}

TEST(GeoparkSampleData, SettlementsOnLandAndLakeNamesOnLakes) {
  auto e = numbers("PaikatE.txt"), n = numbers("PaikatN.txt");
  auto names = texts("PaikatNimi.txt"), kinds = texts("PaikatTyyppi.txt");
  ASSERT_EQ(kinds.size(), e.size());
  const std::vector<std::string> onLand = {"110", "200", "300", "310"};  // villages, houses, fields, meadows
  const std::vector<std::string> onLake = {"400", "410", "415"};         // ponds, lakes, bays
  auto among = [](const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  size_t wetLand = 0, dryLake = 0, checked = 0;
  std::string firstWet, firstDry;
  for (size_t k = 0; k < e.size(); ++k) {
    bool land = among(onLand, kinds[k]), lake = among(onLake, kinds[k]);
    if (!land && !lake) continue;
    ++checked;
    bool wet = terrain::isLake(geopark().g, geopark().place, {e[k], n[k]});
    if (land && wet && wetLand++ == 0) firstWet = names[k] + " (" + kinds[k] + ") at " + at(e[k], n[k]);
    if (lake && !wet && dryLake++ == 0) firstDry = names[k] + " (" + kinds[k] + ") at " + at(e[k], n[k]);
  }
  EXPECT_GT(checked, 1000u);
  EXPECT_EQ(wetLand, 0u) << "settlements on painted water, first " << firstWet;
  EXPECT_EQ(dryLake, 0u) << "lake names on dry land, first " << firstDry;
}

}  // namespace
