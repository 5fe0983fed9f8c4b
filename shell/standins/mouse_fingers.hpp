// standins/mouse_fingers: two fingers from one mouse, for screens without touch.
//
// Holding Ctrl while pressing the left button puts a second finger at the pointer mirrored
// about the screen centre (pinch and turn); holding Alt mirrors it across the vertical centre
// line only, so both fingers move up and down together (two-finger tilt). Other presses are
// the mouse's own. Positions are screen pixels, y up.
#pragma once

#include "engine/input/input.hpp"
#include "engine/math/vec.hpp"

namespace standins {

enum class Mirror { None, Point, Horizontal };
// The second finger for a pointer at p on a w x h screen.
engine::Vec2 mirrored(engine::Vec2 p, Mirror m, int w, int h);
Mirror mirrorOf(bool ctrl, bool alt);

class MouseFingers {
 public:
  void setScreen(int w, int h) {
    w_ = w;
    h_ = h;
  }
  // Buttons are numbered as the engine's (left 0, right 1, middle 2).
  void press(engine::Input& in, int button, engine::Vec2 p, bool ctrl, bool alt);
  void release(engine::Input& in, int button);
  void move(engine::Input& in, engine::Vec2 p);

 private:
  int w_ = 0, h_ = 0;
  Mirror gesture_ = Mirror::None;  // a two-finger gesture in progress
};

}  // namespace standins
