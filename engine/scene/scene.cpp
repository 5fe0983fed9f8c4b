/*
 * Creates, finds and destroys the objects of one scene, and keeps flat lists of its behaviours,
 * colliders and cameras beside the list that owns the objects. Those lists hold plain pointers to
 * components that belong to the objects: registerComponent appends to them, and destroy filters
 * them before it frees anything. Both take fresh stamps, so a cache built over the scene can tell
 * that it is out of date.
 */
#include "engine/scene/scene.hpp"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/components.hpp"

namespace engine {

Scene::Scene(Engine* engine) : engine_(engine), changeStamp_(nextSceneStamp()), structureStamp_(nextSceneStamp()) {}

Scene::~Scene() {
  behaviours_.clear();
  colliders_.clear();
  cameras_.clear();
  // Children first, so no object outlives a parent pointer it holds.
  while (!objects_.empty()) objects_.pop_back();
}

Object& Scene::create(const std::string& name, Object* parent) {
  objects_.push_back(std::make_unique<Object>(this, name));
  Object& o = *objects_.back();
  // False keeps the local pose as constructed, so the object starts at its parent's origin.
  if (parent) o.setParent(parent, false);
  return o;
}

void Scene::destroy(Object& obj) { destroy(std::vector<Object*>{&obj}); }

void Scene::destroy(const std::vector<Object*>& objs) {
  // One pass over the scene for the whole batch: a failed load may undo thousands of roots.
  std::unordered_set<Object*> doomed;
  std::vector<Object*> stack(objs.begin(), objs.end());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    // An object listed twice, or listed beside its ancestor, is walked once.
    if (!doomed.insert(o).second) continue;
    for (Object* c : o->children()) stack.push_back(c);
  }
  // Only a surviving parent has to forget its child. This runs while every object is still alive.
  for (Object* o : objs)
    if (o->parent() && !doomed.count(o->parent())) o->setParent(nullptr, false);
  ++colliderListStamp_;
  // The test reads through the component to its object, so these lists are filtered before
  // objects_ frees both.
  auto gone = [&](auto* p) { return doomed.count(&p->object()) > 0; };
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), gone), behaviours_.end());
  colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(), gone), colliders_.end());
  cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), gone), cameras_.end());
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](const std::unique_ptr<Object>& p) { return doomed.count(p.get()) > 0; }),
                 objects_.end());
  structureStamp_ = changeStamp_ = nextSceneStamp();
}

Object* Scene::find(const std::string& name) const {
  for (auto& o : objects_)
    if (o->name == name) return o.get();
  return nullptr;
}

std::vector<Object*> Scene::roots() const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (!o->parent()) out.push_back(o.get());
  return out;
}

Camera* Scene::mainCamera() const {
  Camera* first = nullptr;
  for (auto& o : objects_)
    if (auto* c = o->get<Camera>()) {
      // The tag wins even over an untagged camera created earlier.
      if (o->tag == "MainCamera") return c;
      if (!first) first = c;
    }
  return first;
}

Collider::Switch& Collider::Switch::operator=(bool on) {
  // Without a change the state stamp stays, and caches remain valid.
  if (owner_.Toggle::enabled == on) return *this;
  owner_.Toggle::enabled = on;
  if (Object* o = owner_.owner(); o && o->scene()) o->scene()->noteColliderState();
  return *this;
}

void Scene::registerComponent(Component* c) {
  structureStamp_ = nextSceneStamp();
  if (auto* b = dynamic_cast<Behaviour*>(c)) behaviours_.push_back(b);
  if (auto* col = dynamic_cast<Collider*>(c)) {
    colliders_.push_back(col);
    ++colliderListStamp_;
  }
  if (auto* cam = dynamic_cast<Camera*>(c)) cameras_.push_back(cam);
}

}  // namespace engine
