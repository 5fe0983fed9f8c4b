// The road tables' rows become painted lines: one line a road, broken where two rows of the
// same road lie too far apart, a lone point left out.
#include "tools/terrain/geopark_tables.hpp"

#include <gtest/gtest.h>

namespace {

TEST(TableRoadLines, BreaksAtANewRoadAndAtAGap) {
  //                        road 0 ----------  gap   road 1 -----  road 2 alone
  std::vector<float> e = {0, 1, 2, 30, 31, 40, 41, 90};
  std::vector<float> n = {5, 5, 5, 5, 6, 0, 0, 0};
  std::vector<int> road = {0, 0, 0, 0, 0, 1, 1, 2};
  auto lines = terrain::tableRoadLines(e, n, road, 20);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 3u);
  EXPECT_EQ(lines[1].size(), 2u);
  EXPECT_DOUBLE_EQ(lines[1][0].x, 30);
  EXPECT_DOUBLE_EQ(lines[1][1].z, 6);  // N is the line's z
  EXPECT_DOUBLE_EQ(lines[2][0].x, 40);
}

}  // namespace
