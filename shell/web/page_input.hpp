// web/page_input: the page's touch, mouse, wheel and key events into the engine's input.
//
// Fingers come with the ids the browser gives them, several at once; mouse buttons map as on
// the desktop (left 0, right 1, middle 2). Positions arrive in CSS pixels from the canvas's
// upper left and become device pixels with y up. The events are taken from the page (no
// scrolling, zooming or context menu of its own) and applied at the engine's next frame.
// While the program's on-screen keyboard takes text, the page's hidden text field has the
// focus, so that a phone shows its own keyboard and its text reaches the program.
#pragma once

#include "engine/input/input.hpp"

namespace web {

class PageInput {
 public:
  explicit PageInput(engine::Input& input) : input_(input) {}
  // Registers the callbacks on the canvas (pointer events) and the window (keys).
  void attach(const char* canvasSelector);
  // The canvas's height in device pixels and device pixels per CSS pixel.
  void setScreen(int heightPx, float devicePixelRatio) {
    height_ = heightPx;
    dpr_ = devicePixelRatio;
  }

  // Once a frame, whether the program's keyboard takes text now.
  void showKeyboard(bool show);

  engine::Input& input() { return input_; }
  engine::Vec2 toScreen(long cssX, long cssY) const {
    return {static_cast<float>(cssX) * dpr_, static_cast<float>(height_) - static_cast<float>(cssY) * dpr_};
  }

 private:
  engine::Input& input_;
  int height_ = 0;
  float dpr_ = 1;
  bool keyboardShown_ = false;
};

}  // namespace web
