// ui/ui_system: pointer handling for the retained UI, run once per frame after input is
// sampled and before behaviours step.
//
// A press over a button arms it; releasing over the same button clicks it (its onClick
// handlers run in order). A press over a scroll view (or its content) that travels farther
// than kUiDragThresholdPixels becomes a drag: it scrolls the view with the pointer and
// cancels the click. The mouse pointer (which follows the first finger on touch screens) and
// every other finger are separate pointers.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/ui/components.hpp"
#include "engine/ui/layout.hpp"

namespace engine {

class Scene;

// Makes the UI components known to the scene-file loader (fields: ui/scene_fields.hpp) and
// their fields to the inspector ("OBJECT/UiText.text", "OBJECT/ScrollView.contentHeight").
// Safe to call more than once.
void registerUiComponents();

class UiSystem {
 public:
  void attach(Scene* scene);
  void process(const Input& input, int screenWidth, int screenHeight);

  // Is the mouse pointer (or that finger) over an element that catches the pointer, under an
  // enabled canvas? Evaluated against the scene as it is now, at the last processed position.
  bool isPointerOverUi() const;
  bool isPointerOverUi(int fingerId) const;

  // A click on this element as a scenario issues it: runs the onClick handlers of its
  // button if the button could be clicked by hand (enabled, interactable, shown).
  bool click(Object& element);

  // What the shell draws, in drawing order.
  std::vector<UiElement> elements() const;
  // The same into the caller's storage, which a renderer keeps from frame to frame.
  void elements(std::vector<UiElement>& out) const;
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

 private:
  struct PointerState {
    Object* armed = nullptr;    // button that a release over it would click
    Object* scroller = nullptr; // object holding the scroll view the press may drag
    Vec2 pressPos, lastPos;
    bool dragging = false;
  };
  static constexpr int kMousePointer = -1000;

  void handlePointer(int id, Vec2 pos, bool pressed, bool held, bool released, bool canceled,
                     const std::vector<UiElement>& elements, std::vector<Object*>& clicks);

  Scene* scene_ = nullptr;
  std::map<int, PointerState> pointers_;
  Vec2 mousePos_;
  std::vector<std::pair<int, Vec2>> fingers_;  // refilled every frame in its own storage
  std::vector<UiElement> elements_;  // reused by process()
  // Reused by the checks against the scene as it is now (the pointer tests ask every frame
  // of a press).
  const std::vector<UiElement>& current() const;
  mutable std::vector<UiElement> probe_;
  int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace engine
