#include "engine/scene/scene.hpp"

#include <algorithm>
#include <functional>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/components.hpp"

namespace engine {

Scene::~Scene() {
  behaviours_.clear();
  colliders_.clear();
  // Children first, so no object outlives a parent pointer it holds.
  while (!objects_.empty()) objects_.pop_back();
}

Object& Scene::create(const std::string& name, Object* parent) {
  objects_.push_back(std::make_unique<Object>(this, name));
  Object& o = *objects_.back();
  if (parent) o.setParent(parent, false);
  return o;
}

void Scene::destroy(Object& obj) {
  std::vector<Object*> doomed;
  std::function<void(Object*)> collect = [&](Object* o) {
    doomed.push_back(o);
    for (Object* c : o->children()) collect(c);
  };
  collect(&obj);
  obj.setParent(nullptr, false);
  for (Object* o : doomed) unregisterObject(o);
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](const std::unique_ptr<Object>& p) {
                                  return std::find(doomed.begin(), doomed.end(), p.get()) != doomed.end();
                                }),
                 objects_.end());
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
      if (o->tag == "MainCamera") return c;
      if (!first) first = c;
    }
  return first;
}

void Scene::registerComponent(Component* c) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) behaviours_.push_back(b);
  if (auto* col = dynamic_cast<Collider*>(c)) colliders_.push_back(col);
}

void Scene::unregisterObject(Object* o) {
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                   [o](Behaviour* b) { return &b->object() == o; }),
                    behaviours_.end());
  colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                  [o](Collider* c) { return &c->object() == o; }),
                   colliders_.end());
}

}  // namespace engine
