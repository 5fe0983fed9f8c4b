/*
 * Turns left-button drags begun with Ctrl or Alt held into a pair of touches, and hands other
 * presses and releases on as the mouse's own. The mirror is picked at the press and kept in
 * gesture_ until the left button is released, so letting go of the modifier midway neither ends
 * nor changes the gesture.
 */
#include "shell/standins/mouse_fingers.hpp"

namespace standins {

namespace {
// Fingers of the mouse gestures, apart from any real touch screen's.
constexpr int kFinger0 = 9000, kFinger1 = 9001;
}  // namespace

engine::Vec2 mirrored(engine::Vec2 p, Mirror m, int w, int h) {
  switch (m) {
    // On an 800 x 600 screen a pointer at (100, 200) puts the second finger at (700, 400).
    case Mirror::Point: return {static_cast<float>(w) - p.x, static_cast<float>(h) - p.y};
    case Mirror::Horizontal: return {static_cast<float>(w) - p.x, p.y};
    case Mirror::None: break;
  }
  return p;
}

Mirror mirrorOf(bool ctrl, bool alt) { return ctrl ? Mirror::Point : alt ? Mirror::Horizontal : Mirror::None; }

void MouseFingers::press(engine::Input& in, int button, engine::Vec2 p, bool ctrl, bool alt) {
  const Mirror m = mirrorOf(ctrl, alt);
  if (button == 0 && m != Mirror::None && gesture_ == Mirror::None) {
    gesture_ = m;
    in.touchDown(kFinger0, p);
    in.touchDown(kFinger1, mirrored(p, m, w_, h_));
    return;
  }
  in.mouseDown(button, p);
}

void MouseFingers::release(engine::Input& in, int button) {
  if (button == 0 && gesture_ != Mirror::None) {
    gesture_ = Mirror::None;
    in.touchUp(kFinger0);
    in.touchUp(kFinger1);
    return;
  }
  in.mouseUp(button);
}

void MouseFingers::move(engine::Input& in, engine::Vec2 p) {
  if (gesture_ == Mirror::None) {
    in.mouseMove(p);
    return;
  }
  in.touchMove(kFinger0, p);
  in.touchMove(kFinger1, mirrored(p, gesture_, w_, h_));
}

}  // namespace standins
