// scene/scene: owns the objects of one scene and finds them by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.hpp"

namespace engine {

class Engine;
class Behaviour;
class Camera;
struct SceneAccel;  // physics-owned ray-cast structure of the scene (engine/physics)

class Scene {
 public:
  explicit Scene(Engine* engine = nullptr);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Engine* engine() const { return engine_; }

  // Creates an object (under parent, or at the root). The scene owns it.
  Object& create(const std::string& name, Object* parent = nullptr);
  // Destroys the object and its descendants.
  void destroy(Object& obj);
  // The same for several objects at once.
  void destroy(const std::vector<Object*>& objs);

  // First object with exactly this name, in creation order, active or not; null if none.
  Object* find(const std::string& name) const;
  // All objects in creation order.
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  std::vector<Object*> roots() const;

  // The camera on the object tagged "MainCamera", else the first camera; null if none.
  Camera* mainCamera() const;

  template <class T>
  std::vector<T*> all() const {
    std::vector<T*> out;
    for (auto& o : objects_)
      for (auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }

  // Behaviours in the order they were attached (the frame loop runs them in this order).
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
  // Every collider of the scene, in attach order, kept up to date so that scene-wide ray
  // casts walk only colliders.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  // Every camera, in attach order (the engine keeps their screen size each frame).
  const std::vector<Camera*>& cameras() const { return cameras_; }

  // Change stamps for caches built over the colliders: each grows when colliders are added
  // or destroyed / when a collider is switched or an object is (de)activated or re-parented
  // / when any object's pose changes. A cache that saw the same three values is current.
  uint64_t colliderListStamp() const { return colliderListStamp_; }
  uint64_t colliderStateStamp() const { return colliderStateStamp_; }
  uint64_t poseStamp() const { return poseStamp_; }
  void noteColliderState() { ++colliderStateStamp_; }

  // Built lazily by the physics layer; never touch from elsewhere.
  mutable std::shared_ptr<SceneAccel> accel;

  // Change stamps for renderers and caches; neither ever repeats a value, not even across
  // scenes. changeStamp grows with every pose change of an active object and every active switch;
  // structureStamp with every component attached and every object destroyed. Fields that
  // components expose directly (enabled, texts, sprites, colours) are not counted.
  uint64_t changeStamp() const { return changeStamp_; }
  uint64_t structureStamp() const { return structureStamp_; }

 private:
  friend class Object;
  void registerComponent(Component* c);

  Engine* engine_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Collider*> colliders_;
  std::vector<Camera*> cameras_;
  uint64_t colliderListStamp_ = 1, colliderStateStamp_ = 1, poseStamp_ = 1;
  uint64_t changeStamp_ = 0, structureStamp_ = 0;
};

// A fresh stamp from the counter that pose versions and scene stamps share.
uint64_t nextSceneStamp();

}  // namespace engine
