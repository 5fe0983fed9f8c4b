#include "engine/ui/layout.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/scene/scene.hpp"

namespace engine {

namespace {

constexpr ScreenRect kEverywhere{-1e9f, -1e9f, 2e9f, 2e9f};

struct Context {
  bool underCanvas = false;
  int sortOrder = 0;
  float offsetY = 0;
  ScreenRect clip = kEverywhere;
};

bool catchesPointer(const Object& o) {
  if (auto* p = o.get<Panel>(); p && p->enabled && p->raycastTarget) return true;
  if (auto* t = o.get<UiText>(); t && t->enabled && t->raycastTarget) return true;
  if (auto* b = o.get<UiButton>(); b && b->enabled) return true;
  if (auto* s = o.get<ScrollView>(); s && s->enabled) return true;
  return false;
}

// The objects that carry a canvas. Canvases come only with attached components and go only
// with destroyed objects, so the list is looked for again only when the scene's structure
// stamp moves; the stamp never repeats, not even across scenes, so one list serves any scene.
struct CanvasList {
  uint64_t structure = 0;
  std::vector<Object*> canvases;
  // Canvas objects and their ancestors as the hierarchy stands now: the walk looks nowhere
  // else for elements, since none stands outside a canvas.
  std::vector<const Object*> paths;
  // The roots of those paths in creation order, where the walk begins (hundreds of markers
  // stand at the root). Creation order among objects never changes, so it is looked for in
  // the scene only when the set of roots (kept sorted by address in rootSet) changes.
  std::vector<Object*> roots;
  std::vector<const Object*> rootSet, newRootSet;
};

CanvasList& canvasList(const Scene& scene) {
  thread_local CanvasList list;
  const bool structureMoved = list.structure != scene.structureStamp();
  if (structureMoved) {
    list.canvases.clear();
    for (const auto& o : scene.objects())
      if (o->get<Canvas>()) list.canvases.push_back(o.get());
    list.structure = scene.structureStamp();
  }
  list.paths.clear();
  list.newRootSet.clear();
  for (const Object* c : list.canvases)
    for (const Object* o = c; o && std::find(list.paths.begin(), list.paths.end(), o) == list.paths.end();
         o = o->parent()) {
      list.paths.push_back(o);
      if (!o->parent()) list.newRootSet.push_back(o);
    }
  std::sort(list.newRootSet.begin(), list.newRootSet.end());
  // After a destroy a new root may sit where an old one was: the addresses prove nothing.
  if (structureMoved || list.newRootSet != list.rootSet) {
    list.rootSet.swap(list.newRootSet);
    list.roots.clear();
    for (const auto& o : scene.objects())
      if (std::binary_search(list.rootSet.begin(), list.rootSet.end(), o.get())) list.roots.push_back(o.get());
  }
  return list;
}

void visit(Object* o, Context ctx, const CanvasList& canvases, std::vector<UiElement>& out) {
  if (!o->activeSelf()) return;
  if (!ctx.underCanvas && std::find(canvases.paths.begin(), canvases.paths.end(), o) == canvases.paths.end()) return;
  if (auto* c = o->get<Canvas>()) {
    if (!c->enabled) return;
    ctx.underCanvas = true;
    ctx.sortOrder = c->sortOrder;
  }
  UiRect* r = ctx.underCanvas ? o->get<UiRect>() : nullptr;
  if (r && r->enabled) {
    ScreenRect rect = r->rect;
    rect.y += ctx.offsetY;
    out.push_back({o, rect, ctx.clip, ctx.sortOrder, catchesPointer(*o)});
    if (auto* sv = o->get<ScrollView>(); sv && sv->enabled) {
      ctx.clip = ctx.clip.intersect(rect);
      ctx.offsetY += scrollOffset(*sv, rect.height);
    }
  }
  for (Object* child : o->children()) visit(child, ctx, canvases, out);
}

}  // namespace

ScreenRect ScreenRect::intersect(const ScreenRect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float scrollOffset(const ScrollView& view, float viewHeight) {
  float overflow = std::max(0.0f, view.contentHeight - viewHeight);
  float v = std::clamp(view.verticalNormalizedPosition, 0.0f, 1.0f);
  return (1 - v) * overflow;
}

void collectUi(const Scene& scene, std::vector<UiElement>& out) {
  out.clear();
  const CanvasList& canvases = canvasList(scene);
  for (Object* root : canvases.roots) visit(root, {}, canvases, out);
  auto bySortOrder = [](const UiElement& a, const UiElement& b) { return a.sortOrder < b.sortOrder; };
  // Usually in order already; the stable sort takes a buffer of its own.
  if (!std::is_sorted(out.begin(), out.end(), bySortOrder)) std::stable_sort(out.begin(), out.end(), bySortOrder);
}

std::vector<UiElement> collectUi(const Scene& scene) {
  std::vector<UiElement> out;
  collectUi(scene, out);
  return out;
}

Object* hitTest(const std::vector<UiElement>& elements, Vec2 point) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (it->raycastTarget && it->rect.contains(point) && it->clip.contains(point)) return it->object;
  return nullptr;
}

}  // namespace engine
