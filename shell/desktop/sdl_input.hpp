// desktop/sdl_input: SDL events into the engine's input, with the mouse's two-finger
// gestures of standins/mouse_fingers (Ctrl or Alt held while dragging).
#pragma once

#include <SDL.h>

#include <string>

#include "engine/input/input.hpp"
#include "engine/math/vec.hpp"
#include "shell/standins/mouse_fingers.hpp"

namespace desktop {

// Key names as the behaviours ask for them: lower case, "up", "a", "left shift", "[+]".
std::string keyName(SDL_Keycode key);

class SdlInput {
 public:
  // Screen size in pixels and the window-to-pixel scale (HiDPI).
  void setScreen(int w, int h, float scale) {
    w_ = w;
    h_ = h;
    scale_ = scale;
    fingers_.setScreen(w, h);
  }
  // Returns true when the event was for the engine's input.
  bool handle(const SDL_Event& e, engine::Input& in);

 private:
  engine::Vec2 toScreen(float wx, float wy) const { return {wx * scale_, static_cast<float>(h_) - wy * scale_}; }
  int w_ = 0, h_ = 0;
  float scale_ = 1;
  standins::MouseFingers fingers_;
};

}  // namespace desktop
