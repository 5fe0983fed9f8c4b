#include "engine/device/sensor_frames.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(SensorFrames, HeadingIsTheScreensTopEdge) {
  struct Case {
    double deviceTop;
    int angle;
    float expected;
  };
  const Case cases[] = {
      {10, 0, 10},    {350, 0, 350},  {10, 90, 100},   // top of the device to the left: the screen's top is its right edge
      {300, 90, 30},  {10, 180, 190}, {10, 270, 280},
      {10, -90, 280},                                  // window.orientation's form of 270
      {0, 360, 0},    {359.5, 0, 359.5},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(screenHeading(c.deviceTop, c.angle), c.expected, 1e-4) << c.deviceTop << " at " << c.angle;
}

TEST(SensorFrames, OnlyAnEarthReferencedOrientationIsACompass) {
  EXPECT_EQ(orientationHeading(123.0, 40.0, false), 123.0);  // iOS gives the heading itself
  EXPECT_EQ(orientationHeading(std::nullopt, 90.0, true), 270.0);  // alpha turns counter-clockwise
  EXPECT_EQ(orientationHeading(std::nullopt, 90.0, false), std::nullopt);  // relative to where the page started
  EXPECT_EQ(orientationHeading(std::nullopt, std::nullopt, true), std::nullopt);
  EXPECT_EQ(orientationHeading(-1.0, 90.0, true), 270.0);  // iOS's -1: no heading yet
  EXPECT_EQ(orientationHeading(std::nan(""), std::nan(""), true), std::nullopt);
}

TEST(SensorFrames, AccelerationReadsAsAPhoneHeldTheWayTheScreenIs) {
  const float g = static_cast<float>(kStandardGravity);
  struct Case {
    Vec3 includingGravity;
    int angle;
    Vec3 expected;
  };
  const Case cases[] = {
      {{0, 0, g}, 0, {0, 0, -1}},    // flat, face up
      {{0, g, 0}, 0, {0, -1, 0}},    // upright in portrait
      {{g, 0, 0}, 90, {0, -1, 0}},   // upright in landscape, top of the device to the left
      {{-g, 0, 0}, 270, {0, -1, 0}}, // upright in landscape, top to the right
      {{0, -g, 0}, 180, {0, -1, 0}}, // upright, upside down
      {{0, g, 0}, 90, {1, 0, 0}},    // portrait hold seen by a landscape screen: gravity sideways
  };
  for (const Case& c : cases) {
    const Vec3 a = screenAcceleration(c.includingGravity, c.angle);
    EXPECT_NEAR(a.x, c.expected.x, 1e-6) << c.angle;
    EXPECT_NEAR(a.y, c.expected.y, 1e-6) << c.angle;
    EXPECT_NEAR(a.z, c.expected.z, 1e-6) << c.angle;
  }
}

}  // namespace
}  // namespace engine
