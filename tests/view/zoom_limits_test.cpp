#include "app/view/zoom_limits.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace view {
namespace {

TEST(ZoomLimits, WheelValuesThatAreNoTurnOfAHandAreIgnored) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  for (float ok : {0.f, 0.1f, -0.1f, 5.f, -10.f}) EXPECT_TRUE(rullaKelpaa(ok)) << ok;
  for (float bad : {std::nanf(""), inf, -inf, 10.5f, -1e30f}) EXPECT_FALSE(rullaKelpaa(bad)) << bad;
}

TEST(ZoomLimits, StepsStopAtTheLimits) {
  // In: the full step while the terrain is far, cut at the limit, none once there.
  EXPECT_FLOAT_EQ(sisaanAskel(100, -1, 800), 100);
  EXPECT_FLOAT_EQ(sisaanAskel(100, 5000, 800), 100);
  EXPECT_FLOAT_EQ(sisaanAskel(45000, 2000, 800), 1200);
  EXPECT_FLOAT_EQ(sisaanAskel(100, 700, 800), 0);
  EXPECT_FLOAT_EQ(sisaanAskel(std::nanf(""), 2000, 800), 0);
  // Out along -z from a camera 1000 in front of the root (root at +z), limit 3000.
  const engine::Vec3 eteen{0, 0, 1}, kamerasta{0, 0, 1000};
  EXPECT_FLOAT_EQ(ulosAskel(500, kamerasta, eteen, 3000), 500);
  EXPECT_FLOAT_EQ(ulosAskel(1e9f, kamerasta, eteen, 3000), 2000);
  EXPECT_FLOAT_EQ(ulosAskel(10, {0, 0, 3000}, eteen, 3000), 0);
  // Looking past the root: the step still ends on the limit sphere.
  const float s = ulosAskel(1e9f, {600, 0, 800}, eteen, 3000);
  EXPECT_NEAR(std::hypot(600.f, 800.f + s), 3000, 0.01f);
}

}  // namespace
}  // namespace view
