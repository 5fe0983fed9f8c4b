/*
 * Queues injected raw events and, once per frame in sample, turns them into the state that the
 * queries report until the next sample. Each sample first clears what belonged to the last frame,
 * then applies the queue in order of injection, then derives touches, held buttons and pointer
 * movement. Touches, mouse and keys have their own apply step, and all three also add GUI events
 * to one list. A touch event that would hide an earlier phase of its finger is carried to the next
 * frame, so a quick tap is still seen to begin and then to end.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <set>

#include "engine/text/utf8.hpp"

namespace engine {

namespace {

// Lowers ASCII letters only; other bytes pass unchanged. The key queries do not lower the name
// they are given.
std::string keyName(const std::string& name) {
  std::string k = name;
  for (char& c : k)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return k;
}

// Guards the per-button arrays, since button numbers come straight from callers.
bool validButton(int b) { return b >= 0 && b < kMouseButtons; }

bool finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

// --- injection ---------------------------------------------------------------------------

void Input::touchDown(int id, Vec2 pos) { push(RawEventType::TouchDown, id, pos); }
void Input::touchMove(int id, Vec2 pos) { push(RawEventType::TouchMove, id, pos); }
void Input::touchUp(int id) { push(RawEventType::TouchUp, id); }
void Input::touchCancel(int id) { push(RawEventType::TouchCancel, id); }
void Input::mouseDown(int button, Vec2 pos) { push(RawEventType::MouseDown, button, pos); }
void Input::mouseMove(Vec2 pos) { push(RawEventType::MouseMove, 0, pos); }
void Input::mouseUp(int button) { push(RawEventType::MouseUp, button); }
void Input::wheel(float notches) { push(RawEventType::Wheel, 0, {}, notches); }
void Input::keyDown(const std::string& name) { push(RawEventType::KeyDown, 0, {}, 0, keyName(name)); }
void Input::keyUp(const std::string& name) { push(RawEventType::KeyUp, 0, {}, 0, keyName(name)); }
void Input::textInput(const std::string& utf8) { push(RawEventType::Text, 0, {}, 0, utf8); }

void Input::push(RawEventType type, int id, Vec2 pos, float amount, std::string text) {
  RawEvent e;
  e.type = type;
  e.id = id;
  e.pos = pos;
  e.amount = amount;
  e.text = std::move(text);
  pending_.push_back(std::move(e));
}

// --- sampling ----------------------------------------------------------------------------

void Input::sample(double now, float /*dt*/) {
  // A finished touch stays for the frame that reports its end and goes here. This must come before
  // the phases are reset below, or it would come back as Stationary.
  std::erase_if(touchStates_, [](const TouchState& t) { return finished(t.touch.phase); });
  // The pointer role is freed only once its touch is gone, so a finger landing in the frame of the
  // lift does not take it. Fingers already down do not inherit it either; the next new landing
  // does.
  if (pointerFinger_ >= 0 && !findTouch(pointerFinger_)) pointerFinger_ = -1;
  for (auto& t : touchStates_) {
    t.touch.phase = TouchPhase::Stationary;
    t.touch.deltaPosition = {};
    t.framePosition = t.touch.position;
  }
  std::fill(std::begin(buttonDown_), std::end(buttonDown_), false);
  std::fill(std::begin(buttonUp_), std::end(buttonUp_), false);
  keysDown_.clear();
  keysUp_.clear();
  wheelNotches_ = 0;
  guiEvents_.clear();
  framePointer_ = pointer_;

  // Both lists keep their storage from frame to frame: a drag allocates nothing here.
  std::vector<RawEvent>& events = sampling_;
  events.clear();
  // The swap leaves pending_ empty, ready for new injections, while the old queue is worked
  // through.
  events.swap(pending_);
  std::vector<RawEvent>& carry = carry_;  // events that belong to the next frame
  carry.clear();
  now_ = now;
  for (const auto& e : events) {
    switch (e.type) {
      case RawEventType::TouchDown:
      case RawEventType::TouchMove:
      case RawEventType::TouchUp:
      case RawEventType::TouchCancel: applyTouch(e, carry); break;
      case RawEventType::MouseDown:
      case RawEventType::MouseMove:
      case RawEventType::MouseUp:
      case RawEventType::Wheel: applyMouse(e); break;
      case RawEventType::KeyDown:
      case RawEventType::KeyUp:
      case RawEventType::Text: applyKey(e); break;
    }
  }
  // Anything injected while sampling (none today) stays after the carried events.
  carry.insert(carry.end(), pending_.begin(), pending_.end());
  // Carried events now head the next frame's queue, which keeps each finger's events in order.
  pending_.swap(carry);

  touches_.clear();
  for (auto& t : touchStates_) {
    // A Stationary touch keeps its old deltaTime and lastChange, so the next change spans the
    // whole rest: landed at 1.00 s and first moved at 1.05 s gives 0.05.
    if (t.touch.phase == TouchPhase::Began) {
      t.touch.deltaTime = 0;
    } else if (t.touch.phase != TouchPhase::Stationary) {
      t.touch.deltaTime = static_cast<float>(now - t.lastChange);
      t.lastChange = now;
    }
    touches_.push_back(t.touch);
  }

  // buttonDown_ counts as held, so a press and release within one frame still reads as held for
  // that frame.
  for (int b = 0; b < kMouseButtons; ++b)
    buttonHeld_[b] = mouseHeld_[b] || buttonDown_[b] || (b == 0 && fingerHeld_);
  pointerDelta_[0] = pointer_.x - framePointer_.x;
  pointerDelta_[1] = pointer_.y - framePointer_.y;
}

// The result points into touchStates_ and is valid only until an element is added or removed.
Input::TouchState* Input::findTouch(int id) {
  for (auto& t : touchStates_)
    if (t.touch.fingerId == id) return &t;
  return nullptr;
}

// Moves one finger through Began, Moved or Stationary, and Ended or Canceled. With down, up, down
// injected in one frame, the first frame reports Began, the second Ended and the third Began
// again.
void Input::applyTouch(const RawEvent& e, std::vector<RawEvent>& carry) {
  // Once one event of a finger waits for the next frame, its later events wait too.
  for (const auto& c : carry)
    if (c.id == e.id && c.type >= RawEventType::TouchDown && c.type <= RawEventType::TouchCancel) {
      carry.push_back(e);
      return;
    }
  TouchState* t = findTouch(e.id);
  const bool isPointer = t && e.id == pointerFinger_;
  switch (e.type) {
    case RawEventType::TouchDown: {
      if (t && finished(t->touch.phase)) {  // lifted and landed again within one frame
        carry.push_back(e);
        return;
      }
      if (t) {  // a repeated down is a move
        RawEvent move = e;
        move.type = RawEventType::TouchMove;
        applyTouch(move, carry);
        return;
      }
      TouchState s;
      s.touch.fingerId = e.id;
      s.touch.position = e.pos;
      s.touch.phase = TouchPhase::Began;
      s.framePosition = e.pos;
      s.lastChange = now_;
      // The gap runs from the frame of the last lift to the frame of this landing. A landing near
      // enough in time and place continues the count, 1, 2, 3; otherwise it restarts at 1.
      const bool again = now_ - lastTapTime_ <= kMultiTapSeconds &&
                         Vec2::distance(e.pos, lastTapPos_) <= kMultiTapPixels;
      s.touch.tapCount = again ? lastTapCount_ + 1 : 1;
      touchStates_.push_back(s);
      // Only the first finger acts as the pointer. Its GUI events are sent even when
      // simulateMouseWithTouches is off; that flag governs just the button and pointer state.
      if (pointerFinger_ < 0) {
        pointerFinger_ = e.id;
        if (simulateMouseWithTouches) {
          pointer_ = e.pos;
          framePointer_ = e.pos;  // landing is not a pointer movement
          fingerHeld_ = true;
          buttonDown_[0] = true;
        }
        addGui(GuiEventType::MouseDown, e.pos);
      }
      return;
    }
    case RawEventType::TouchMove: {
      if (!t || finished(t->touch.phase)) return;
      Vec2 before = t->touch.position;
      t->touch.position = e.pos;
      // Measured from the start of the frame, so several moves add up: x going 10, 13, 18 gives 8,
      // while the GUI drags below carry 3 and 5.
      t->touch.deltaPosition = e.pos - t->framePosition;
      // A touch that lands and moves in one frame still reports Began, so the landing is not lost.
      if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
      if (isPointer) {
        if (simulateMouseWithTouches) pointer_ = e.pos;
        Vec2 d = e.pos - before;
        addGui(GuiEventType::MouseDrag, e.pos, 0, {d.x, -d.y});
      }
      return;
    }
    case RawEventType::TouchUp:
    case RawEventType::TouchCancel: {
      if (!t || finished(t->touch.phase)) return;
      if (t->touch.phase == TouchPhase::Began) {  // let the landing be seen first
        // The next sample sets the phase to Stationary before this event returns, so it is held
        // back only once.
        carry.push_back(e);
        return;
      }
      t->touch.phase = e.type == RawEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      // A cancelled touch is no tap and leaves the multi-tap record alone.
      if (e.type == RawEventType::TouchUp) {
        lastTapTime_ = now_;
        lastTapPos_ = t->touch.position;
        lastTapCount_ = t->touch.tapCount;
      }
      if (isPointer) {
        // fingerHeld_ ensures that a release is reported only if the landing had pressed the
        // button.
        if (simulateMouseWithTouches && fingerHeld_) {
          fingerHeld_ = false;
          buttonUp_[0] = true;
        }
        // A lift brings no position of its own, so the last known one is used.
        addGui(GuiEventType::MouseUp, t->touch.position);
      }
      return;
    }
    default: return;
  }
}

void Input::applyMouse(const RawEvent& e) {
  switch (e.type) {
    case RawEventType::MouseDown:
      if (!validButton(e.id)) return;
      pointer_ = e.pos;
      // A repeated down of a held button sets no new press, but the GUI still gets its event.
      if (!mouseHeld_[e.id]) {
        mouseHeld_[e.id] = true;
        buttonDown_[e.id] = true;
      }
      addGui(GuiEventType::MouseDown, e.pos, e.id);
      return;
    case RawEventType::MouseMove: {
      Vec2 d = e.pos - pointer_;
      pointer_ = e.pos;
      // One move gives at most one drag, for the lowest held button. The sign of y is flipped for
      // the GUI: 5 pixels up becomes -5.
      for (int b = 0; b < kMouseButtons; ++b)
        if (mouseHeld_[b]) {
          addGui(GuiEventType::MouseDrag, e.pos, b, {d.x, -d.y});
          break;
        }
      return;
    }
    case RawEventType::MouseUp:
      // A release without a press is dropped, so downs and ups stay paired.
      if (!validButton(e.id) || !mouseHeld_[e.id]) return;
      mouseHeld_[e.id] = false;
      buttonUp_[e.id] = true;
      addGui(GuiEventType::MouseUp, pointer_, e.id);
      return;
    case RawEventType::Wheel:
      // Notches add up over the frame for getAxis, while the GUI receives each wheel event
      // separately.
      wheelNotches_ += e.amount;
      addGui(GuiEventType::ScrollWheel, pointer_, 0, {0, -e.amount});
      return;
    default: return;
  }
}

void Input::applyKey(const RawEvent& e) {
  ScreenKeyboard* kb = keyboard();
  // Looked up for every event, so text that follows a "return" in the same frame no longer reaches
  // the closed keyboard.
  const bool typing = kb && kb->active;
  switch (e.type) {
    case RawEventType::KeyDown:
      // Key repeat does not count as a new press, yet each repeat sends a GUI event, so holding
      // backspace keeps deleting in a text field.
      if (!keysHeld_.contains(e.text)) {
        keysHeld_.insert(e.text);
        keysDown_.insert(e.text);
      }
      addGui(GuiEventType::KeyDown, pointer_);
      // back() is the event addGui has just appended, so nothing may be added in between.
      guiEvents_.back().key = e.text;
      if (typing && e.text == "backspace") typeInto(*kb, "\b");
      if (typing && e.text == "return") {
        kb->done = true;
        kb->active = false;
      }
      return;
    case RawEventType::KeyUp:
      // keysDown_ is left alone, so a key tapped within one frame reports both its press and its
      // release.
      if (keysHeld_.erase(e.text)) keysUp_.insert(e.text);
      addGui(GuiEventType::KeyUp, pointer_);
      guiEvents_.back().key = e.text;
      return;
    case RawEventType::Text:
      // The GUI takes one character per event, so "ab" becomes two KeyDown events. A typed "\b" is
      // sent as the backspace key instead of as a character.
      for (size_t pos = 0; pos < e.text.size();) {
        size_t len = text::charLengthAt(e.text, pos);
        addGui(GuiEventType::KeyDown, pointer_);
        std::string ch = e.text.substr(pos, len);
        if (ch == "\b")
          guiEvents_.back().key = "backspace";
        else
          guiEvents_.back().character = ch;
        pos += len;
      }
      if (typing) typeInto(*kb, e.text);
      return;
    default: return;
  }
}

void Input::addGui(GuiEventType type, Vec2 screenPos, int button, Vec2 delta) {
  GuiEvent g;
  g.type = type;
  g.mousePosition = toGui(screenPos);
  g.button = button;
  g.delta = delta;
  guiEvents_.push_back(std::move(g));
}

// --- queries -----------------------------------------------------------------------------

Touch Input::getTouch(int i) const {
  // An index out of range gives a default Touch.
  if (i < 0 || i >= touchCount()) return {};
  return touches_[static_cast<size_t>(i)];
}

bool Input::getMouseButtonDown(int b) const { return validButton(b) && buttonDown_[b]; }
bool Input::getMouseButton(int b) const { return validButton(b) && buttonHeld_[b]; }
bool Input::getMouseButtonUp(int b) const { return validButton(b) && buttonUp_[b]; }

float Input::getAxis(std::string_view name) const {
  // The axes are this frame's movement times a scale, not a position; an unknown name reads 0.
  if (name == "Mouse X") return pointerDelta_[0] * kPointerAxisScale;
  if (name == "Mouse Y") return pointerDelta_[1] * kPointerAxisScale;
  if (name == "Mouse ScrollWheel") return wheelNotches_ * kWheelAxisPerNotch;
  return 0;
}

bool Input::getKey(std::string_view name) const {
  // keysDown_ is included so that a key pressed and released within one frame still reads as held,
  // as with the buttons.
  return keysHeld_.contains(name) || keysDown_.contains(name);
}
bool Input::getKeyDown(std::string_view name) const { return keysDown_.contains(name); }
bool Input::getKeyUp(std::string_view name) const { return keysUp_.contains(name); }

bool Input::anyKey() const {
  return !keysHeld_.empty() || !keysDown_.empty() ||
         std::any_of(std::begin(buttonHeld_), std::end(buttonHeld_), [](bool b) { return b; });
}
bool Input::anyKeyDown() const {
  return !keysDown_.empty() ||
         std::any_of(std::begin(buttonDown_), std::end(buttonDown_), [](bool b) { return b; });
}

// Starts from a fresh state with the caret after the last character. The returned reference is to
// the one shared state, so opening again overwrites what earlier callers see.
ScreenKeyboard& Input::openKeyboard(const std::string& text) {
  keyboard_.opened = true;
  keyboard_.state = ScreenKeyboard{};
  keyboard_.state.active = true;
  keyboard_.state.text = text;
  keyboard_.state.selectionStart = static_cast<int>(text::charCount(text));
  return keyboard_.state;
}

}  // namespace engine
