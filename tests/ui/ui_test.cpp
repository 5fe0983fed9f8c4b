#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/components.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/alloc_count/alloc_count.hpp"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60;

// A canvas with a panel behind a button whose label is a child, and a scroll view holding a
// column of buttons taller than the view.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    canvasObj = &scene.create("Canvas");
    canvas = &canvasObj->add<Canvas>();
    Object& back = scene.create("Back", canvasObj);
    back.add<UiRect>().rect = {0, 0, 400, 400};
    back.add<Panel>().raycastTarget = false;  // decoration only

    buttonObj = &scene.create("Button", canvasObj);
    buttonObj->add<UiRect>().rect = {100, 100, 200, 50};
    button = &buttonObj->add<UiButton>();
    button->onClick.push_back([this] { ++clicks; });
    Object& label = scene.create("Text", buttonObj);
    label.add<UiRect>().rect = {110, 110, 100, 30};
    label.add<UiText>().text = "OK";

    scrollObj = &scene.create("List", canvasObj);
    scrollObj->add<UiRect>().rect = {500, 0, 100, 200};
    scroll = &scrollObj->add<ScrollView>();
    scroll->contentHeight = 600;  // 400 pixels to scroll
    for (int i = 0; i < 6; ++i) {
      Object& row = scene.create("Row" + std::to_string(i), scrollObj);
      row.add<UiRect>().rect = {500, 150.0f - 100 * i, 100, 50};
      row.add<UiButton>().onClick.push_back([this, i] { rowClicked = i; });
    }
    ui.attach(&scene);
  }

  void frame() {
    now += kDt;
    input.sample(now, kDt);
    ui.process(input, 1080, 1920);
  }
  void tap(Vec2 down, Vec2 up) {
    input.mouseDown(0, down);
    frame();
    input.mouseMove(up);
    input.mouseUp(0);
    frame();
  }
  bool overAt(Vec2 p) {
    input.mouseMove(p);
    frame();
    return ui.isPointerOverUi();
  }

  Scene scene;
  Input input;
  UiSystem ui;
  double now = 0;
  Object *canvasObj, *buttonObj, *scrollObj;
  Canvas* canvas;
  UiButton* button;
  ScrollView* scroll;
  int clicks = 0;
  int rowClicked = -1;
};

TEST_F(UiTest, PointerIsOverUiOnlyUnderAnEnabledCanvas) {
  EXPECT_TRUE(overAt({150, 120}));   // button
  EXPECT_TRUE(overAt({120, 120}));   // its label
  EXPECT_FALSE(overAt({50, 50}));    // panel that does not catch the pointer
  EXPECT_FALSE(overAt({900, 900}));  // nothing
  EXPECT_TRUE(overAt({550, 175}));   // first row of the list
  EXPECT_FALSE(overAt({550, -125})); // a row below the list's view is clipped

  canvas->enabled = false;
  EXPECT_FALSE(overAt({150, 120}));
  canvas->enabled = true;
  buttonObj->setActive(false);
  EXPECT_FALSE(overAt({150, 120}));
  buttonObj->setActive(true);
  EXPECT_TRUE(overAt({150, 120}));  // judged on the scene as it is now
}

TEST_F(UiTest, FingersAreCheckedOneByOne) {
  input.touchDown(0, {900, 900});
  input.touchDown(1, {150, 120});
  frame();
  EXPECT_FALSE(ui.isPointerOverUi(0));
  EXPECT_TRUE(ui.isPointerOverUi(1));
  EXPECT_FALSE(ui.isPointerOverUi(2));  // no such finger
}

TEST_F(UiTest, ReleaseOverThePressedButtonClicksIt) {
  struct Case { const char* what; Vec2 down, up; int clicks; };
  const Case cases[] = {
      {"press and release on it", {150, 120}, {160, 125}, 1},
      {"on its label", {120, 120}, {120, 120}, 1},
      {"released elsewhere", {150, 120}, {900, 900}, 0},
      {"pressed elsewhere", {900, 900}, {150, 120}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clicks = 0;
    tap(c.down, c.up);
    EXPECT_EQ(clicks, c.clicks);
  }
  // Press and release within one frame.
  clicks = 0;
  input.mouseDown(0, {150, 120});
  input.mouseUp(0);
  frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, NothingClicksThroughOrWhenDisabled) {
  button->interactable = false;
  tap({150, 120}, {150, 120});
  EXPECT_EQ(clicks, 0);
  button->interactable = true;

  // An overlay on a canvas sorted above hides the button from the pointer.
  Object& top = scene.create("Overlay");
  top.add<Canvas>().sortOrder = 1;
  Object& cover = scene.create("Cover", &top);
  cover.add<UiRect>().rect = {0, 0, 1080, 1920};
  cover.add<Panel>();
  tap({150, 120}, {150, 120});
  EXPECT_EQ(clicks, 0);
  top.get<Canvas>()->enabled = false;
  tap({150, 120}, {150, 120});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, SecondFingerClicksOnItsOwn) {
  input.touchDown(0, {900, 900});  // the pointer finger, elsewhere
  input.touchDown(1, {150, 120});
  frame();
  input.touchUp(1);
  frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ScenarioClickRunsHandlersOfAShownButtonOnly) {
  button->onClick.push_back([this] { clicks += 10; });
  EXPECT_TRUE(ui.click(*buttonObj));
  EXPECT_EQ(clicks, 11);
  EXPECT_FALSE(ui.click(*scene.find("Text")));  // no button on it
  canvas->enabled = false;
  EXPECT_FALSE(ui.click(*buttonObj));
  EXPECT_EQ(clicks, 11);
}

TEST_F(UiTest, DragScrollsTheListAndCancelsTheClick) {
  Object* row0 = scene.find("Row0");
  input.mouseDown(0, {550, 170});  // on Row0
  frame();
  input.mouseMove({550, 180});  // reaches the drag threshold, scrolls nothing yet
  frame();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition, 1.0f);
  input.mouseMove({550, 380});  // 200 of 400 pixels
  frame();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition, 0.5f);
  input.mouseUp(0);
  frame();
  EXPECT_EQ(rowClicked, -1);

  // Content moved up with it: Row2 (laid out at -50) now shows at 150..200.
  auto els = ui.elements();
  EXPECT_EQ(hitTest(els, {550, 175}), scene.find("Row2"));
  EXPECT_NE(hitTest(els, {550, 175}), row0);
  tap({550, 175}, {550, 175});
  EXPECT_EQ(rowClicked, 2);

  // Scrolling stops at the ends.
  input.mouseDown(0, {550, 20});
  frame();
  input.mouseMove({550, 40});
  frame();
  input.mouseMove({550, 1500});
  frame();
  input.mouseUp(0);
  frame();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition, 0.0f);
}

// Once a press is under way, the frames of a drag (two fingers, the pointer asked about on
// each) allocate nothing: sampling, the walk and the pointer tests reuse their lists.
TEST_F(UiTest, DragFramesAllocateNothing) {
  input.touchDown(0, {550, 20});
  input.touchDown(1, {900, 900});
  frame();
  long before = 0;
  for (int i = 0; i < 30; ++i) {
    if (i == 2) before = alloc_count::varauksia();
    input.touchMove(0, {550, 20 + 5.f * static_cast<float>(i)});
    input.touchMove(1, {900, 900 - 5.f * static_cast<float>(i)});
    frame();
    EXPECT_TRUE(ui.isPointerOverUi(0));
    EXPECT_FALSE(ui.isPointerOverUi(1));
  }
  EXPECT_EQ(alloc_count::varauksia() - before, 0);
  EXPECT_GT(scroll->verticalNormalizedPosition, 0.f);
  EXPECT_LT(scroll->verticalNormalizedPosition, 1.f);
}

// The walk remembers which objects carry canvases: a canvas attached later, one moved under
// an inactive parent or an active one, and one destroyed are each seen at the next walk.
TEST(UiLayout, CanvasesComingGoingAndMovingAreSeen) {
  Scene scene;
  Object& holder = scene.create("Holder");
  Object& deep = scene.create("Deep", &scene.create("Mid", &holder));
  Object& button = scene.create("Button", &deep);
  button.add<UiRect>().rect = {0, 0, 100, 100};
  button.add<UiButton>();
  auto shown = [&] {
    std::vector<UiElement> out;
    collectUi(scene, out);
    return out.size();
  };
  EXPECT_EQ(shown(), 0u);  // no canvas yet
  deep.add<Canvas>();
  EXPECT_EQ(shown(), 1u);

  Object& off = scene.create("Off");
  off.setActive(false);
  deep.setParent(&off);
  EXPECT_EQ(shown(), 0u);
  Object& on = scene.create("On");
  deep.setParent(&on);
  EXPECT_EQ(shown(), 1u);
  EXPECT_EQ(hitTest(collectUi(scene), {50, 50}), &button);

  scene.destroy(deep);
  EXPECT_EQ(shown(), 0u);
}

TEST(UiLayout, ScrollOffsetAndClipping) {
  ScrollView sv;
  sv.contentHeight = 600;
  struct Case { float position, viewHeight, offset; };
  const Case cases[] = {{1, 200, 0}, {0, 200, 400}, {0.25f, 200, 300}, {0, 800, 0}, {-3, 200, 400}};
  for (const auto& c : cases) {
    sv.verticalNormalizedPosition = c.position;
    EXPECT_FLOAT_EQ(scrollOffset(sv, c.viewHeight), c.offset) << c.position << " " << c.viewHeight;
  }
  EXPECT_EQ((ScreenRect{0, 0, 100, 100}.intersect({50, 80, 100, 100})), (ScreenRect{50, 80, 50, 20}));
  EXPECT_EQ((ScreenRect{0, 0, 10, 10}.intersect({20, 20, 5, 5})).width, 0.0f);
}

}  // namespace
}  // namespace engine
