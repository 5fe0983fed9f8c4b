// web/page_input: the page's touch, mouse, wheel and key events into the engine's input.
//
// Fingers come with the ids the browser gives them, several at once; mouse buttons map as on
// the desktop (left 0, right 1, middle 2), and so do its stand-ins for a phone: Ctrl or Alt
// held while dragging adds the mirrored second finger, F5-F9 play the compass and the tilt
// (shell/standins). Positions arrive in CSS pixels from the canvas's
// upper left and become device pixels with y up. The events are taken from the page (no
// scrolling, zooming or context menu of its own) and applied at the engine's next frame.
// While the program's on-screen keyboard takes text, the page's hidden text field has the
// focus, so that a phone shows its own keyboard and its text reaches the program.
#pragma once

#include "engine/device/device.hpp"
#include "engine/input/input.hpp"
#include "shell/standins/mouse_fingers.hpp"

namespace web {

class PageInput {
 public:
  PageInput(engine::Input& input, engine::Device& device) : input_(input), device_(device) {}
  // Registers the callbacks on the canvas (pointer events) and the window (keys).
  void attach(const char* canvasSelector);
  // The canvas's size in device pixels and device pixels per CSS pixel.
  void setScreen(int widthPx, int heightPx, float devicePixelRatio) {
    height_ = heightPx;
    dpr_ = devicePixelRatio;
    fingers_.setScreen(widthPx, heightPx);
  }

  // Once a frame, whether the program's keyboard takes text now.
  void showKeyboard(bool show);

  engine::Input& input() { return input_; }
  engine::Device& device() { return device_; }
  standins::MouseFingers& fingers() { return fingers_; }
  engine::Vec2 toScreen(long cssX, long cssY) const {
    return {static_cast<float>(cssX) * dpr_, static_cast<float>(height_) - static_cast<float>(cssY) * dpr_};
  }

 private:
  engine::Input& input_;
  engine::Device& device_;
  standins::MouseFingers fingers_;
  int height_ = 0;
  float dpr_ = 1;
  bool keyboardShown_ = false;
};

}  // namespace web
