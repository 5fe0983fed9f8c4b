/*
 * Feeds raw touch, mouse, wheel, key and text input to an Input and checks what a program sees in
 * each frame. The calls between two frames are gathered, and sample() turns them into the state of
 * the next frame, so a test queues input, calls frame() and then reads. Presses, releases and
 * movements last for one frame, while held buttons, touches and the pointer position carry over.
 * The first finger also acts as the mouse unless that is turned off, and the same input is offered
 * as a list of GUI events.
 */
#include "engine/input/input.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60;

// Each test gets a new Input and its own clock, so no tap, key or touch carries over between
// tests.
class InputTest : public ::testing::Test {
 protected:
  // The clock moves before sampling, so the time passed in rises by kDt with every call. Tap
  // counting depends on that time.
  void frame() {
    now += kDt;
    in.sample(now, kDt);
  }
  Input in;
  double now = 0;
};

TEST_F(InputTest, TouchGoesThroughItsPhasesWithPerFrameDeltas) {
  in.touchDown(3, {100, 100});
  frame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.getTouch(0).fingerId, 3);
  EXPECT_EQ(in.getTouch(0).deltaPosition, Vec2(0, 0));

  in.touchMove(3, {105, 110});
  in.touchMove(3, {110, 120});  // two moves in one frame add up
  frame();
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.getTouch(0).position, Vec2(110, 120));
  // Measured from the last frame's position: from (100, 100) by way of (105, 110) to (110, 120) is
  // (10, 20).
  EXPECT_EQ(in.getTouch(0).deltaPosition, Vec2(10, 20));
  EXPECT_NEAR(in.getTouch(0).deltaTime, kDt, 1e-6);

  frame();
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.getTouch(0).deltaPosition, Vec2(0, 0));

  in.touchUp(3);
  frame();
  // A lifted finger stays in the list for one more frame so that its Ended phase can be seen, and
  // is gone in the next.
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
  frame();
  EXPECT_EQ(in.touchCount(), 0);
}

// A touch has one phase per frame, so when it lands and lifts between two frames the end is held
// back to the next one. The simulated left button follows the same delay.
TEST_F(InputTest, TapWithinOneFrameIsSeenAsBeganThenEnded) {
  in.touchDown(0, {50, 50});
  in.touchUp(0);
  frame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.getMouseButtonDown(0));
  frame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.getMouseButtonUp(0));
  EXPECT_FALSE(in.getMouseButton(0));
  frame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputTest, QuickTapsNearbyCountUp) {
  // Uses three frames: the touch begins, ends and leaves the list. The count is read in the first,
  // while the touch is still there.
  auto tap = [&](Vec2 p) {
    in.touchDown(0, p);
    frame();
    int count = in.getTouch(0).tapCount;
    in.touchUp(0);
    frame();
    frame();
    return count;
  };
  EXPECT_EQ(tap({100, 100}), 1);
  EXPECT_EQ(tap({110, 100}), 2);
  // About 417 pixels from the last tap, against 10 for the pair that counted as a double tap.
  EXPECT_EQ(tap({400, 400}), 1);  // too far
  // Sixty frames of 1/60 s put about a second between two taps on the same spot, so only the time
  // can reset the count.
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(tap({400, 400}), 1);  // too late
}

TEST_F(InputTest, MouseButtonDownHeldUp) {
  struct Expect { bool down, held, up; };
  // Checks the three answers for one button together, since a wrong change of state often shows in
  // just one of them.
  auto check = [&](int b, Expect e) {
    EXPECT_EQ(in.getMouseButtonDown(b), e.down);
    EXPECT_EQ(in.getMouseButton(b), e.held);
    EXPECT_EQ(in.getMouseButtonUp(b), e.up);
  };
  in.mouseDown(1, {10, 10});
  frame();
  check(1, {true, true, false});
  check(0, {false, false, false});
  frame();
  check(1, {false, true, false});
  in.mouseUp(1);
  frame();
  check(1, {false, false, true});
  // Press and release between two frames still reports both.
  in.mouseDown(0, {10, 10});
  in.mouseUp(0);
  frame();
  // Unlike a touch, a mouse button reports a short click whole: down, held and up are all true in
  // the same frame, and all false in the next.
  check(0, {true, true, true});
  EXPECT_TRUE(in.anyKeyDown());
  frame();
  check(0, {false, false, false});
  EXPECT_FALSE(in.anyKey());
  EXPECT_FALSE(in.getMouseButton(7));  // out of range is simply false
}

TEST_F(InputTest, FirstTouchDrivesPointerAndLeftButton) {
  // Parks the pointer far from where the finger will land. Counted as movement, the jump from x =
  // 500 to 100 would show on the axis.
  in.mouseMove({500, 500});
  frame();
  in.touchDown(0, {100, 100});
  frame();
  EXPECT_EQ(in.mousePosition(), Vec3(100, 100, 0));
  EXPECT_TRUE(in.getMouseButtonDown(0));
  EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);  // landing is not a movement
  EXPECT_EQ(in.pointerFinger(), 0);

  in.touchDown(1, {300, 300});  // a second finger does not take the pointer
  in.touchMove(0, {120, 90});
  frame();
  EXPECT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.mousePosition(), Vec3(120, 90, 0));
  EXPECT_FALSE(in.getMouseButtonDown(0));
  EXPECT_TRUE(in.getMouseButton(0));
  // Axes are a tenth of the pixels moved: 100 to 120 gives 2, and 100 to 90 gives -1 on the other
  // axis.
  EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), -1.0f);

  in.touchUp(0);
  frame();
  EXPECT_TRUE(in.getMouseButtonUp(0));
  // The finger still down is moved after the first one lifts; it must not inherit the pointer or
  // the button.
  in.touchMove(1, {310, 300});
  frame();
  EXPECT_EQ(in.mousePosition(), Vec3(120, 90, 0));  // the other finger never drives it
  EXPECT_FALSE(in.getMouseButton(0));
}

TEST_F(InputTest, WithoutMouseSimulationTouchesLeaveTheMouseAlone) {
  in.simulateMouseWithTouches = false;
  in.touchDown(0, {100, 100});
  frame();
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_FALSE(in.getMouseButton(0));
  // The pointer stays at its starting point, as no mouse has moved it.
  EXPECT_EQ(in.mousePosition(), Vec3(0, 0, 0));
}

TEST_F(InputTest, AxesCoverOneFrameOnly) {
  // Gives the pointer a known position first, so that the next move has a start to be measured
  // from.
  in.mouseMove({100, 100});
  frame();
  in.mouseMove({110, 80});
  in.wheel(1);
  in.wheel(2);
  frame();
  EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), -2.0f);
  // The two turns add up to 3 and are scaled by a tenth here, while mouseScrollDelta below gives
  // the plain sum.
  EXPECT_FLOAT_EQ(in.getAxis("Mouse ScrollWheel"), 0.3f);
  EXPECT_FLOAT_EQ(in.mouseScrollDelta().y, 3.0f);
  EXPECT_EQ(in.getAxis("No Such Axis"), 0.0f);
  frame();
  EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);
  EXPECT_EQ(in.getAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, KeysDownHeldUp) {
  in.keyDown("Left Shift");  // names are matched in lower case
  // Pressed and released before the frame, so down, up and held must all be true once, or a quick
  // press would be lost.
  in.keyDown("a");
  in.keyUp("a");
  frame();
  EXPECT_TRUE(in.getKeyDown("left shift"));
  EXPECT_TRUE(in.getKeyDown("a"));
  EXPECT_TRUE(in.getKeyUp("a"));
  EXPECT_TRUE(in.getKey("a"));  // held in the frame of its press
  in.keyDown("left shift");     // a repeat is not a new press
  frame();
  EXPECT_FALSE(in.getKeyDown("left shift"));
  EXPECT_TRUE(in.getKey("left shift"));
  EXPECT_FALSE(in.getKey("a"));
  EXPECT_TRUE(in.anyKey());
  EXPECT_FALSE(in.anyKeyDown());
  in.keyUp("left shift");
  frame();
  EXPECT_TRUE(in.getKeyUp("left shift"));
  EXPECT_FALSE(in.anyKey());
}

TEST_F(InputTest, GuiEventsKeepOrderAndFlipY) {
  // GUI events count y from the top and input from the bottom, so y becomes 800 - y: the press at
  // 100 arrives at 700.
  in.setScreenHeight(800);
  in.mouseDown(0, {10, 100});
  in.mouseMove({20, 90});
  // Events after this one that bring no position of their own, the wheel and the keys, carry the
  // pointer's last place, (20, 710).
  in.mouseUp(0);
  // The sign flips as well: a turn of 1 arrives as a delta of -1.
  in.wheel(1);
  in.keyDown("page up");
  // Split into one event per character, with the two-byte ö kept whole and the key name left
  // empty.
  in.textInput("ö!");
  in.touchDown(4, {30, 200});
  frame();
  const auto& ev = in.guiEvents();
  struct Want { GuiEventType type; Vec2 pos; Vec2 delta; const char* key; const char* ch; };
  const Want want[] = {
      {GuiEventType::MouseDown, {10, 700}, {}, "", ""},
      {GuiEventType::MouseDrag, {20, 710}, {10, 10}, "", ""},
      {GuiEventType::MouseUp, {20, 710}, {}, "", ""},
      {GuiEventType::ScrollWheel, {20, 710}, {0, -1}, "", ""},
      {GuiEventType::KeyDown, {20, 710}, {}, "page up", ""},
      {GuiEventType::KeyDown, {20, 710}, {}, "", "ö"},
      {GuiEventType::KeyDown, {20, 710}, {}, "", "!"},
      {GuiEventType::MouseDown, {30, 600}, {}, "", ""},  // the first finger acts as the mouse
  };
  // Stops the test on a different count, because the loop below indexes want by the events'
  // length.
  ASSERT_EQ(ev.size(), std::size(want));
  for (size_t i = 0; i < ev.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ev[i].type, want[i].type);
    EXPECT_EQ(ev[i].mousePosition, want[i].pos);
    EXPECT_EQ(ev[i].delta, want[i].delta);
    EXPECT_EQ(ev[i].key, want[i].key);
    EXPECT_EQ(ev[i].character, want[i].ch);
  }
  frame();
  EXPECT_TRUE(in.guiEvents().empty());
}

TEST_F(InputTest, OnScreenKeyboardTakesTextAndReturn) {
  EXPECT_EQ(in.keyboard(), nullptr);
  ScreenKeyboard& kb = in.openKeyboard("Syötä paikannimi");
  EXPECT_TRUE(kb.active);
  // Counted in characters; the text is 18 bytes long.
  EXPECT_EQ(kb.selectionStart, 16);  // caret at the end
  // Selects the whole text, so the typed word replaces it instead of being added.
  kb.selectionStart = 0;
  kb.selectionLength = 16;
  in.textInput("Kyy");
  frame();
  EXPECT_EQ(kb.text, "Kyy");
  // The backspace character and the backspace key each delete one character, which takes "Kyy" to
  // "K".
  in.textInput("\b");
  in.keyDown("backspace");
  frame();
  EXPECT_EQ(kb.text, "K");
  in.keyDown("return");
  frame();
  EXPECT_TRUE(kb.done);
  EXPECT_FALSE(kb.active);
  in.textInput("x");
  frame();
  EXPECT_EQ(in.keyboard()->text, "K");  // a finished keyboard takes no more text
}

TEST(TypeInto, ReplacesTheSelectionInCharacters) {
  // start, length and caret all count characters, so Ä and ö are one step each.
  struct Case { const char* text; int start, length; const char* typed; const char* result; int caret; };
  const Case cases[] = {
      {"Ähtäri", 1, 3, "x", "Äxri", 2},
      {"Ähtäri", 6, 0, "ö", "Ähtäriö", 7},
      {"Ähtäri", 2, 0, "\b", "Ätäri", 1},
      {"Ähtäri", 0, 0, "\b", "Ähtäri", 0},       // nothing before the caret
      {"Ähtäri", 1, 2, "\b\b", "äri", 0},        // selection, then one character
      {"abc", 10, 5, "d", "abcd", 4},           // out-of-range selection is clipped
      {"", 0, 0, "Syötä", "Syötä", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + std::string(" + ") + c.typed);
    ScreenKeyboard kb;
    kb.text = c.text;
    kb.selectionStart = c.start;
    kb.selectionLength = c.length;
    // A backspace removes the selection if there is one, otherwise the character before the caret.
    // With "ht" selected in "Ähtäri", two of them give "Ääri" with the caret at 1, then "äri" with
    // the caret at 0.
    typeInto(kb, c.typed);
    EXPECT_EQ(kb.text, c.result);
    EXPECT_EQ(kb.selectionStart, c.caret);
    // Typing uses up the selection even when nothing was deleted, leaving a plain caret.
    EXPECT_EQ(kb.selectionLength, 0);
  }
}

}  // namespace
}  // namespace engine
