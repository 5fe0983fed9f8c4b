#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {

bool contains(const std::vector<UiElement>& elements, const Object* o) {
  return std::any_of(elements.begin(), elements.end(),
                     [o](const UiElement& e) { return e.object == o; });
}

// The button a press on `hit` goes to: the nearest one up the hierarchy. A button that is
// not interactable still takes the press, so its parents do not get it either.
Object* buttonFor(Object* hit) {
  UiButton* b = findUpwards<UiButton>(hit);
  return b && b->interactable ? &b->object() : nullptr;
}

}  // namespace

void UiSystem::attach(Scene* scene) {
  scene_ = scene;
  pointers_.clear();
  fingers_.clear();
}

std::vector<UiElement> UiSystem::elements() const {
  return scene_ ? collectUi(*scene_) : std::vector<UiElement>{};
}

void UiSystem::elements(std::vector<UiElement>& out) const {
  if (scene_) collectUi(*scene_, out);
  else out.clear();
}

void UiSystem::process(const Input& input, int screenWidth, int screenHeight) {
  screenWidth_ = screenWidth;
  screenHeight_ = screenHeight;
  Vec3 m = input.mousePosition();
  mousePos_ = {m.x, m.y};
  fingers_.clear();
  for (int i = 0; i < input.touchCount(); ++i) {
    Touch t = input.getTouch(i);
    fingers_.emplace_back(t.fingerId, t.position);
  }
  if (!scene_) return;
  // At rest (no button, no finger, no press in progress) there is nothing to hit: skip the
  // walk over the scene.
  if (!input.getMouseButtonDown(0) && !input.getMouseButton(0) && !input.getMouseButtonUp(0) &&
      input.touchCount() == 0 && pointers_.empty())
    return;

  collectUi(*scene_, elements_);
  const auto& elements = elements_;
  std::vector<Object*> clicks;
  handlePointer(kMousePointer, mousePos_, input.getMouseButtonDown(0), input.getMouseButton(0),
                input.getMouseButtonUp(0), false, elements, clicks);
  for (int i = 0; i < input.touchCount(); ++i) {
    Touch t = input.getTouch(i);
    // The pointer finger already acts through the mouse.
    if (input.simulateMouseWithTouches && t.fingerId == input.pointerFinger()) continue;
    handlePointer(t.fingerId, t.position, t.phase == TouchPhase::Began,
                  t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled,
                  t.phase == TouchPhase::Ended, t.phase == TouchPhase::Canceled, elements, clicks);
  }
  // Handlers may rebuild the UI, so each click checks again that its button is still there.
  for (Object* o : clicks)
    if (contains(current(), o)) click(*o);
}

void UiSystem::handlePointer(int id, Vec2 pos, bool pressed, bool held, bool released,
                             bool canceled, const std::vector<UiElement>& elements,
                             std::vector<Object*>& clicks) {
  if (pressed) {
    PointerState s;
    Object* hit = hitTest(elements, pos);
    s.armed = hit ? buttonFor(hit) : nullptr;
    ScrollView* sv = hit ? findUpwards<ScrollView>(hit) : nullptr;
    s.scroller = sv ? &sv->object() : nullptr;
    s.pressPos = s.lastPos = pos;
    pointers_[id] = s;
  }
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  PointerState& s = it->second;
  // What the press pointed at may have been hidden or removed since.
  if (s.armed && !contains(elements, s.armed)) s.armed = nullptr;
  if (s.scroller && !contains(elements, s.scroller)) s.scroller = nullptr;

  if ((held || released) && s.scroller) {
    if (!s.dragging && Vec2::distance(pos, s.pressPos) >= kUiDragThresholdPixels) {
      s.dragging = true;
      s.armed = nullptr;
      s.lastPos = pos;  // the threshold's travel is not scrolled
    }
    if (s.dragging) {
      auto* sv = s.scroller->get<ScrollView>();
      auto* r = s.scroller->get<UiRect>();
      float overflow = sv->contentHeight - (r ? r->rect.height : 0);
      if (overflow > 0) {
        // Content follows the finger: dragging up shows what lies further down.
        float v = sv->verticalNormalizedPosition - (pos.y - s.lastPos.y) / overflow;
        sv->verticalNormalizedPosition = std::clamp(v, 0.0f, 1.0f);
      }
      s.lastPos = pos;
    }
  }
  if (released || canceled || !held) {
    if (released && s.armed && buttonFor(hitTest(elements, pos)) == s.armed) clicks.push_back(s.armed);
    pointers_.erase(it);
  }
}

const std::vector<UiElement>& UiSystem::current() const {
  collectUi(*scene_, probe_);
  return probe_;
}

bool UiSystem::isPointerOverUi() const {
  return scene_ && hitTest(current(), mousePos_) != nullptr;
}

bool UiSystem::isPointerOverUi(int fingerId) const {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [fingerId](const auto& f) { return f.first == fingerId; });
  return scene_ && it != fingers_.end() && hitTest(current(), it->second) != nullptr;
}

bool UiSystem::click(Object& element) {
  auto* b = element.get<UiButton>();
  if (!b) return false;
  const bool shown = scene_ ? contains(current(), &element) : element.activeInHierarchy();
  if (!b->enabled || !b->interactable || !shown) {
    logWarning("UI click on '" + element.name + "' ignored: its button is not shown or not interactable");
    return false;
  }
  // Copied: a handler may change the list it is called from.
  auto handlers = b->onClick;
  for (auto& h : handlers)
    if (h) h();
  return true;
}

}  // namespace engine
