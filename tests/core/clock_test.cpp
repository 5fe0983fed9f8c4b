/*
 * Checks engine::Clock in its two modes: virtual time, which beginFrame moves by a fixed step, and
 * real time, entered with useReal. The change of mode is covered too: time goes on from the
 * virtual value and the frame count is kept.
 */
#include "engine/core/clock.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Clock, VirtualFramesMoveByFixedStep) {
  struct Case { double fps; int frames; double time; };
  for (Case c : {Case{60, 60, 1.0}, Case{30, 3, 0.1}, Case{50, 1, 0.02}}) {
    Clock clock;
    clock.useVirtual(c.fps);
    for (int i = 0; i < c.frames; ++i) clock.beginFrame();
    EXPECT_NEAR(clock.time(), c.time, 1e-9) << c.fps;
    EXPECT_FLOAT_EQ(clock.deltaTime(), static_cast<float>(1 / c.fps));
    EXPECT_EQ(clock.frameCount(), static_cast<uint64_t>(c.frames));
    EXPECT_DOUBLE_EQ(clock.fps(), c.fps);
  }
}

TEST(Clock, AdvanceJumpsVirtualTimeOnly) {
  Clock clock;
  clock.beginFrame();
  clock.advance(2.5);
  clock.advance(-1);  // never backwards
  // useVirtual was not called, so this one frame shows the default step of 1/60 s. The jump adds
  // to the time but counts neither as a frame nor as frame time.
  EXPECT_NEAR(clock.time(), 2.5 + 1.0 / 60, 1e-12);
  EXPECT_EQ(clock.frameCount(), 1u);
  EXPECT_FLOAT_EQ(clock.deltaTime(), 1.0f / 60);

  clock.useReal();
  const double before = clock.time();
  clock.advance(100);
  EXPECT_EQ(clock.time(), before);
}

TEST(Clock, RealTimeContinuesFromVirtualAndNeverGoesBack) {
  Clock clock;
  clock.useVirtual(10);
  clock.beginFrame();
  clock.beginFrame();
  clock.useReal();
  EXPECT_FALSE(clock.isVirtual());
  clock.beginFrame();
  // The first real frame counts as one nominal frame so nobody divides by a zero frame time.
  EXPECT_NEAR(clock.time(), 0.3, 1e-9);
  EXPECT_NEAR(clock.deltaTime(), 0.1, 1e-6);
  double last = clock.time();
  for (int i = 0; i < 100; ++i) {
    clock.beginFrame();
    EXPECT_GE(clock.time(), last);
    EXPECT_GE(clock.deltaTime(), 0.0f);
    last = clock.time();
  }
  // 2 virtual frames, the first real one and the 100 of the loop: changing the mode does not reset
  // the count.
  EXPECT_EQ(clock.frameCount(), 103u);
  EXPECT_FLOAT_EQ(clock.realtimeSinceStartup(), static_cast<float>(clock.time()));
}

}  // namespace
}  // namespace engine
