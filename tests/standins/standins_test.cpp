// The stand-ins the desktop window and the browser page share for a phone: the mouse's second
// finger and the sensor keys.
#include <gtest/gtest.h>

#include "engine/device/device.hpp"
#include "engine/input/input.hpp"
#include "shell/standins/mouse_fingers.hpp"
#include "shell/standins/sensor_keys.hpp"

namespace {

std::vector<engine::Vec2> fingers(const engine::Input& in) {
  std::vector<engine::Vec2> p;
  for (int i = 0; i < in.touchCount(); ++i) p.push_back(in.getTouch(i).position);
  return p;
}

TEST(MouseFingers, CtrlAndAltAddTheMirroredFingerForTheLeftButtonOnly) {
  struct Tapaus {
    bool ctrl, alt;
    std::vector<engine::Vec2> odotettu;
  } tapaukset[] = {
      {true, false, {{100, 50}, {300, 350}}},  // about the centre: pinch and turn
      {false, true, {{100, 50}, {300, 50}}},   // across the vertical line: tilt
      {true, true, {{100, 50}, {300, 350}}},
      {false, false, {}},
  };
  for (const Tapaus& c : tapaukset) {
    engine::Input in;
    standins::MouseFingers f;
    f.setScreen(400, 400);
    f.press(in, 0, {100, 50}, c.ctrl, c.alt);
    in.sample(1, 0.1f);
    EXPECT_EQ(fingers(in), c.odotettu) << c.ctrl << c.alt;
    EXPECT_TRUE(in.getMouseButton(0));  // the mouse's own, or the first finger's stand-in
    // The second finger follows the pointer's mirror image, and both lift with the button.
    f.move(in, {120, 80});
    in.sample(2, 0.1f);
    if (!c.odotettu.empty()) {
      EXPECT_EQ(fingers(in)[1], standins::mirrored({120, 80}, standins::mirrorOf(c.ctrl, c.alt), 400, 400));
    }
    f.release(in, 0);
    in.sample(3, 0.1f);
    in.sample(4, 0.1f);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.getMouseButton(0));
  }
  // The right button drags as itself, Ctrl or not.
  engine::Input in;
  standins::MouseFingers f;
  f.setScreen(400, 400);
  f.press(in, 1, {10, 10}, true, false);
  in.sample(1, 0.1f);
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_TRUE(in.getMouseButton(1));
}

TEST(SensorKeys, StepTheCompassAndTheTiltWithinTheirRanges) {
  engine::Device d;
  EXPECT_FALSE(standins::sensorKey(d, "f4"));
  EXPECT_FALSE(standins::sensorKey(d, "f12"));
  EXPECT_FALSE(d.compass.enabled);
  // F5 below north wraps to 355 and switches the compass on.
  ASSERT_TRUE(standins::sensorKey(d, "f5"));
  EXPECT_TRUE(d.compass.enabled);
  EXPECT_FLOAT_EQ(d.compass.trueHeading, 355);
  EXPECT_FLOAT_EQ(d.compass.magneticHeading, 355);
  standins::sensorKey(d, "f6");
  standins::sensorKey(d, "f6");
  EXPECT_FLOAT_EQ(d.compass.trueHeading, 5);
  standins::sensorKey(d, "f9");
  EXPECT_FALSE(d.compass.enabled);
  // The tilt stops at one g either way.
  for (int i = 0; i < 30; ++i) standins::sensorKey(d, "f8");
  EXPECT_FLOAT_EQ(d.accelerometer.acceleration.y, 1);
  for (int i = 0; i < 50; ++i) standins::sensorKey(d, "f7");
  EXPECT_FLOAT_EQ(d.accelerometer.acceleration.y, -1);
}

}  // namespace
