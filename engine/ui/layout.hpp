// ui/layout: where retained-UI elements are on screen and which one the pointer hits. Pure
// functions of the scene so they are testable without a frame loop.
#pragma once

#include <vector>

#include "engine/scene/object.hpp"
#include "engine/ui/components.hpp"

namespace engine {

class Scene;

// Minimum pointer travel (pixels) before a press turns into a drag; a drag cancels the click.
inline constexpr float kUiDragThresholdPixels = 10.0f;

// One visible element, in drawing order.
struct UiElement {
  Object* object = nullptr;
  ScreenRect rect;  // after scroll offsets
  ScreenRect clip;  // visible part of the screen for it (scroll views clip their content)
  int sortOrder = 0;
  bool raycastTarget = false;
};

// How far a scroll view's content is moved up: (1 - position) x the overflow.
float scrollOffset(const ScrollView& view, float viewHeight);

// Every element under an enabled canvas whose objects are all active, in drawing order
// (canvas sort order, then hierarchy order). Elements under a disabled canvas are left out.
std::vector<UiElement> collectUi(const Scene& scene);
// The same into a reused list.
void collectUi(const Scene& scene, std::vector<UiElement>& out);

// The topmost raycast target at a screen point (within its clip), or null.
Object* hitTest(const std::vector<UiElement>& elements, Vec2 point);

// The nearest enabled component of type T on the object or its ancestors.
template <class T>
T* findUpwards(Object* o) {
  for (; o; o = o->parent())
    if (auto* t = o->get<T>(); t && t->enabled) return t;
  return nullptr;
}

}  // namespace engine
