// scene/component: the base of everything attached to a scene object.
#pragma once

#include <string>

namespace engine {

class Object;
class Engine;

class Component {
 public:
  virtual ~Component() = default;
  Object& object() const { return *owner_; }
  // The engine that runs the object's scene (null for a scene built without one).
  Engine* engine() const;
  // Class name as the scenario inspector and the logs show it ("MeshCollider", "Testi").
  virtual const char* typeName() const = 0;

 protected:
  Object* owner() const { return owner_; }  // null until attached

 private:
  friend class Object;
  Object* owner_ = nullptr;
};

// A component with an on/off switch (renderers, colliders, behaviours).
class Toggle : public Component {
 public:
  bool enabled = true;
};

}  // namespace engine
