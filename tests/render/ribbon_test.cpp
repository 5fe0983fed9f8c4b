// Line ribbons: their world width tapers from start to end and the band faces the camera.
#include <gtest/gtest.h>

#include "shell/render/ribbon.hpp"

using namespace shell::render;
using engine::Vec3;

TEST(Ribbon, WidthTapersAndBandFacesTheCamera) {
  std::vector<Vec3> path = {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}};  // one repeat
  Vec3 cam{10, 50, -5};
  auto r = buildRibbon(path, 2, 4, cam);
  ASSERT_EQ(r.size(), 3u);
  float widths[] = {2, 3, 4};
  for (size_t i = 0; i < r.size(); ++i) {
    EXPECT_NEAR(Vec3::distance(r[i].left, r[i].right), widths[i], 1e-4f);
    Vec3 side = r[i].right - r[i].left, mid = (r[i].left + r[i].right) * 0.5f;
    EXPECT_NEAR(Vec3::dot(side, Vec3{1, 0, 0}), 0, 1e-4f) << "across the path";
    EXPECT_NEAR(Vec3::dot(side, (cam - mid).normalized()), 0, 1e-4f) << "seen edge-on from the camera";
  }
  EXPECT_FLOAT_EQ(r[1].along, 0.5f);
}

TEST(Ribbon, DegeneratePaths) {
  EXPECT_TRUE(buildRibbon({}, 1, 1, {}).empty());
  EXPECT_TRUE(buildRibbon({{1, 2, 3}, {1, 2, 3}}, 1, 1, {0, 10, 0}).empty());
  // Looking straight down the path there is no side; the band still has its width.
  auto r = buildRibbon({{0, 0, 0}, {0, 0, 10}}, 1, 1, {0, 0, -5});
  ASSERT_EQ(r.size(), 2u);
  EXPECT_NEAR(Vec3::distance(r[0].left, r[0].right), 1, 1e-4f);
}
