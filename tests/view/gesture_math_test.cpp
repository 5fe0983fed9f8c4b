/*
 * Checks the gesture arithmetic on plain numbers, without a scene or input. Movements become
 * bearings in degrees, and the two-finger classifier compares those bearings with the line between
 * the fingers. The remaining functions give the sense of a turn, the nearest equivalent heading,
 * the glide after a drag and the pivot's offset.
 */
#include "app/view/gesture_math.hpp"

#include <gtest/gtest.h>

namespace view {
namespace {

TEST(GestureMath, ScreenBearingRunsClockwiseFromDown) {
  // Bearings start at 0 for a movement toward negative y and pass 90 at positive x. Results stay
  // non-negative, so negative x gives 270 and not -90, and no movement at all gives 0.
  EXPECT_FLOAT_EQ(nayttoSuunta({0, -5}), 0);
  EXPECT_FLOAT_EQ(nayttoSuunta({5, 0}), 90);
  EXPECT_FLOAT_EQ(nayttoSuunta({0, 5}), 180);
  EXPECT_FLOAT_EQ(nayttoSuunta({-5, 0}), 270);
  EXPECT_FLOAT_EQ(nayttoSuunta({0, 0}), 0);
}

// Fingers at p0 and p1 moving by d0 and d1 in one frame, with the default limits 45, 20, 40.
TEST(GestureMath, TwoFingerClassifier) {
  struct Case {
    const char* name;
    // The positions matter only through the bearing from p0 to p1; the movements are passed both
    // as vectors and as bearings.
    engine::Vec2 p0, p1, d0, d1;
    bool kaanto, pinch;
  };
  const Case cases[] = {
      {"together sideways drags", {400, 700}, {400, 1100}, {20, 0}, {20, 0}, false, false},
      {"together diagonally drags", {300, 900}, {700, 900}, {10, 12}, {11, 12}, false, false},
      {"apart along the line pinches", {340, 960}, {740, 960}, {-20, 0}, {20, 0}, false, true},
      {"together along the line pinches", {340, 960}, {740, 960}, {15, 0}, {-15, 0}, false, true},
      {"one finger sweeping across turns", {340, 960}, {740, 960}, {0, 0}, {14, 14}, true, false},
      {"opposite across the line turns", {340, 960}, {740, 960}, {0, -15}, {0, 15}, true, false},
  };
  for (const Case& c : cases) {
    const KaksiSormiLuokka k = luokitteleKaksiSormea(c.d0, c.d1, nayttoSuunta(c.d0), nayttoSuunta(c.d1),
                                                      nayttoSuunta(c.p1 - c.p0), 45, 20, 40);
    // When both flags are false the movement is a drag.
    EXPECT_EQ(k.kaanto, c.kaanto) << c.name;
    EXPECT_EQ(k.pinch, c.pinch) << c.name;
  }
}

TEST(GestureMath, TurnSenseFollowsTheMovingFinger) {
  // The right finger moving up around the left one is anticlockwise.
  EXPECT_EQ(kaannonSuunta({0, 0}, {0, 10}, {340, 960}, {740, 960}), 1);
  EXPECT_EQ(kaannonSuunta({0, 0}, {0, -10}, {340, 960}, {740, 960}), -1);
  // The upper finger moving left around the lower one is anticlockwise too.
  EXPECT_EQ(kaannonSuunta({-10, 0}, {0, 0}, {540, 1200}, {540, 700}), 1);
  EXPECT_EQ(kaannonSuunta({10, 0}, {0, 0}, {540, 1200}, {540, 700}), -1);
}

TEST(GestureMath, HeadingTakesTheShortWayThroughNorth) {
  // The first heading is shifted by a full turn where needed to lie within 180 of the second: from
  // 10 toward 350 it becomes 370, leaving 20 to turn instead of 340.
  EXPECT_FLOAT_EQ(lyhinLukema(350, 10), -10);
  EXPECT_FLOAT_EQ(lyhinLukema(10, 350), 370);
  EXPECT_FLOAT_EQ(lyhinLukema(100, 200), 100);
  EXPECT_FLOAT_EQ(normalisoiSuunta(-10), 350);
  EXPECT_FLOAT_EQ(normalisoiSuunta(725), 5);
}

TEST(GestureMath, DragGlideIsCappedAndDecaysQuadratically) {
  // The x movement of 120 is capped at 50, while -8 is within the cap. The second argument is
  // squared, so halving it to 0.25 leaves a quarter of the glide.
  const engine::Vec2 a = raahausLiuku({120, -8}, 0.5f, 4);
  EXPECT_FLOAT_EQ(a.x, 50 * 0.25f * 4);
  EXPECT_FLOAT_EQ(a.y, -8 * 0.25f * 4);
  const engine::Vec2 b = raahausLiuku({120, -8}, 0.25f, 4);
  EXPECT_FLOAT_EQ(b.x, a.x / 4);
}

TEST(GestureMath, PivotOffsetGrowsAsTheCameraComesCloser) {
  // 0.026 * 5 * 1920 is 249.6, cut to 249. The extra part is zero when the last two arguments are
  // equal and grows as the fifth falls below the sixth.
  EXPECT_EQ(keskipisteAlasOffset(0.026f, 5, 20, 1920, 1750.8f, 1750.8f), 249);
  EXPECT_GT(keskipisteAlasOffset(0.026f, 5, 20, 1920, 875.4f, 1750.8f), 249);
  EXPECT_EQ(keskipisteAlasOffset(0.026f, 5, 20, 1920, 4000, 1750.8f), 249);  // no negative part
}

}  // namespace
}  // namespace view
