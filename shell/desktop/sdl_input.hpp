// desktop/sdl_input: SDL events into the engine's input, and the desktop's stand-ins for a
// phone: two-finger gestures with the mouse, and keys for the compass and the tilt.
//
// Holding Ctrl while dragging puts a second finger at the pointer mirrored about the screen
// centre (pinch and turn); holding Alt mirrors it across the vertical centre line only, so
// both fingers move up and down together (two-finger tilt).
#pragma once

#include <SDL.h>

#include <string>

#include "engine/input/input.hpp"
#include "engine/math/vec.hpp"

namespace desktop {

// Key names as the behaviours ask for them: lower case, "up", "a", "left shift", "[+]".
std::string keyName(SDL_Keycode key);

enum class Mirror { None, Point, Horizontal };
// The second finger for a pointer at p on a w x h screen.
engine::Vec2 mirrored(engine::Vec2 p, Mirror m, int w, int h);

class SdlInput {
 public:
  // Screen size in pixels and the window-to-pixel scale (HiDPI).
  void setScreen(int w, int h, float scale) {
    w_ = w;
    h_ = h;
    scale_ = scale;
  }
  // Returns true when the event was for the engine's input.
  bool handle(const SDL_Event& e, engine::Input& in);

 private:
  engine::Vec2 toScreen(float wx, float wy) const { return {wx * scale_, static_cast<float>(h_) - wy * scale_}; }
  int w_ = 0, h_ = 0;
  float scale_ = 1;
  Mirror gesture_ = Mirror::None;  // a mouse gesture in progress
};

}  // namespace desktop
