// A moving view is drawn reduced and stays so while it settles (a finger pausing for a frame
// must not flip the picture between soft and sharp); once settled exactly one sharp frame is
// due, and without a clock every frame is sharp.
#include <gtest/gtest.h>

#include "shell/render/view_motion.hpp"

using shell::render::ViewMotion;

TEST(ViewMotion, ReducedWhileMovingAndOneSharpFrameOnceSettled) {
  ViewMotion m({0.5f, 0.1});
  struct Step {
    uint64_t key;
    double time;
    float scale;
  };
  const Step steps[] = {
      {1, 0.00, 1},     // the first frame has nothing to compare with
      {1, 0.02, 1},     // standing
      {2, 0.04, 0.5f},  // moved
      {3, 0.06, 0.5f},
      {3, 0.08, 0.5f},  // paused within the settling time
      {4, 0.10, 0.5f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.time);
    EXPECT_FALSE(m.sharpFrameDue(s.time));
    EXPECT_EQ(m.scaleFor(s.key, s.time), s.scale);
  }
  EXPECT_FALSE(m.sharpFrameDue(0.15));
  EXPECT_TRUE(m.sharpFrameDue(0.21));
  EXPECT_EQ(m.scaleFor(4, 0.21), 1);
  EXPECT_FALSE(m.sharpFrameDue(0.5)) << "a second sharp frame asked for at rest";

  EXPECT_EQ(m.scaleFor(5, -1), 1);
  EXPECT_EQ(m.scaleFor(6, -1), 1) << "no clock, yet drawn reduced";
  ViewMotion off({1, 0.1});
  off.scaleFor(1, 0);
  EXPECT_EQ(off.scaleFor(2, 0.02), 1);
}
