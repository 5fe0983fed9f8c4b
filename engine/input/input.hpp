// input/input: touches, mouse, wheel, keys and text, sampled once per frame.
//
// The shell (or the scenario runner) injects raw events at any time between frames; sample()
// at the start of a frame turns the pending events, in order, into this frame's state, which
// stays fixed until the next sample(). Screen points are pixels, origin lower left, y up.
//
// - Touches: Began in the frame the finger lands, Moved / Stationary while down, Ended once
//   (then dropped). A finger that lands and lifts before one sample() is reported Began in
//   that frame and Ended in the next, so no tap goes unseen.
// - Mouse buttons (0 left, 1 right, 2 middle): down / held / up this frame. A press and
//   release between two samples reports both down and up; the button counts as held in the
//   frame it was pressed.
// - With simulateMouseWithTouches, the first finger down drives the pointer and button 0,
//   as touch screens do; other fingers only appear as touches.
// - Axes: "Mouse X" / "Mouse Y" = pointer movement this frame in pixels x kPointerAxisScale;
//   "Mouse ScrollWheel" = wheel notches this frame x kWheelAxisPerNotch (positive = away
//   from the user).
// - GUI events: the same input events converted for the immediate-mode GUI (y down).
// - On-screen keyboard: text input goes into the open keyboard, replacing its selection.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/events.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/math/vec.hpp"

namespace engine {

// Sensitivities, as the camera behaviours were tuned with them.
inline constexpr float kPointerAxisScale = 0.1f;   // axis units per pixel of pointer movement
inline constexpr float kWheelAxisPerNotch = 0.1f;  // axis units per wheel notch
// Successive taps count up (tapCount) when they land this close in time and space.
inline constexpr double kMultiTapSeconds = 0.5;
inline constexpr float kMultiTapPixels = 40.0f;
inline constexpr int kMouseButtons = 3;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;   // since the last frame
  float deltaTime = 0;  // seconds since this touch last changed (0 in its first frame)
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

class Input {
 public:
  // Injection; applied at the next sample().
  void touchDown(int id, Vec2 pos);
  void touchMove(int id, Vec2 pos);
  void touchUp(int id);
  void touchCancel(int id);
  void mouseDown(int button, Vec2 pos);
  void mouseMove(Vec2 pos);
  void mouseUp(int button);
  void wheel(float notches);
  void keyDown(const std::string& name);  // a repeat while held only adds a GUI event
  void keyUp(const std::string& name);
  void textInput(const std::string& utf8);  // "\b" deletes like the backspace key

  void sample(double now, float dt);

  // Touches of this frame, in the order the fingers landed.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  Touch getTouch(int i) const;

  bool getMouseButtonDown(int b) const;
  bool getMouseButton(int b) const;
  bool getMouseButtonUp(int b) const;
  Vec3 mousePosition() const { return {pointer_.x, pointer_.y, 0}; }
  Vec2 mouseScrollDelta() const { return {0, wheelNotches_}; }  // notches this frame
  // Unknown axis names read 0.
  float getAxis(std::string_view name) const;

  bool getKey(std::string_view name) const;
  bool getKeyDown(std::string_view name) const;
  bool getKeyUp(std::string_view name) const;
  // Keys and mouse buttons alike.
  bool anyKey() const;
  bool anyKeyDown() const;

  bool touchSupported = false;
  bool simulateMouseWithTouches = true;
  // The finger that drives the pointer, or -1.
  int pointerFinger() const { return pointerFinger_; }

  const std::vector<GuiEvent>& guiEvents() const { return guiEvents_; }
  void setScreenHeight(int h) { screenHeight_ = h; }
  int screenHeight() const { return screenHeight_; }

  // Opening replaces any earlier keyboard; the caret starts at the end of the text.
  ScreenKeyboard& openKeyboard(const std::string& text);
  ScreenKeyboard* keyboard() { return keyboard_.opened ? &keyboard_.state : nullptr; }
  const ScreenKeyboard* keyboard() const { return keyboard_.opened ? &keyboard_.state : nullptr; }
  // Keeps the last text readable; it only stops taking input.
  void closeKeyboard() { keyboard_.state.active = false; }

 private:
  struct TouchState {
    Touch touch;
    Vec2 framePosition;  // position at the start of this frame
    double lastChange = 0;
  };

  void push(RawEventType type, int id, Vec2 pos = {}, float amount = 0, std::string text = {});
  void applyTouch(const RawEvent& e, std::vector<RawEvent>& carry);
  void applyMouse(const RawEvent& e);
  void applyKey(const RawEvent& e);
  void addGui(GuiEventType type, Vec2 screenPos, int button = 0, Vec2 delta = {});
  Vec2 toGui(Vec2 screen) const { return {screen.x, static_cast<float>(screenHeight_) - screen.y}; }
  TouchState* findTouch(int id);

  std::vector<RawEvent> pending_;
  std::vector<RawEvent> sampling_, carry_;  // sample()'s work lists, kept for their storage
  double now_ = 0;  // time of the sample in progress
  std::vector<TouchState> touchStates_;
  std::vector<Touch> touches_;
  double lastTapTime_ = -1e9;
  Vec2 lastTapPos_;
  int lastTapCount_ = 0;

  Vec2 pointer_, framePointer_;
  float pointerDelta_[2] = {0, 0};
  int pointerFinger_ = -1;
  bool mouseHeld_[kMouseButtons] = {};   // physical mouse
  bool fingerHeld_ = false;              // button 0 through the pointer finger
  bool buttonDown_[kMouseButtons] = {}, buttonUp_[kMouseButtons] = {}, buttonHeld_[kMouseButtons] = {};
  float wheelNotches_ = 0;

  std::set<std::string, std::less<>> keysHeld_, keysDown_, keysUp_;

  std::vector<GuiEvent> guiEvents_;
  int screenHeight_ = 0;

  struct {
    bool opened = false;
    ScreenKeyboard state;
  } keyboard_;
};

}  // namespace engine
