// scene/object: a named node of the scene graph with a transform and components.
//
// Transform semantics (the behaviours rely on them exactly):
// - local pose = position, rotation, scale relative to the parent; world = parent * local.
// - setParent keeps the world pose unless told otherwise (with non-uniform parent scale the
//   world scale is approximated, position and rotation are exact).
// - transformPoint/inverseTransformPoint include scale; transformDirection does not;
//   transformVector includes scale but not position.
// - rotate(euler, Space::Self) post-multiplies the local rotation (turn about own axes);
//   Space::World pre-multiplies the world rotation.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/mat4.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Scene;
class Collider;

enum class Space { Self, World };

namespace detail {
// The counter behind pose versions and scene stamps: it grows with every change of any
// object's pose, activity or parent, so a cache that saw the same value is current.
inline std::atomic<uint64_t> gSceneStamps{1};
inline uint64_t sceneStampNow() { return gSceneStamps.load(std::memory_order_relaxed); }
}  // namespace detail

class Object {
 public:
  Object(Scene* scene, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  std::string name;
  std::string tag;

  Scene* scene() const { return scene_; }

  // Active flag: an inactive object (or one under an inactive parent) runs no behaviours,
  // is not drawn and is not hit by ray casts.
  bool activeSelf() const { return active_; }
  // Kept from the last walk up the parents while no object anywhere changed since: a ray
  // cast reads one flag.
  bool activeInHierarchy() const {
    const uint64_t now = detail::sceneStampNow();
    if (activeSeen_ != now) {
      activeInHierarchy_ = activeUpTheChain();
      activeSeen_ = now;
    }
    return activeInHierarchy_;
  }
  void setActive(bool a);

  // Hierarchy.
  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  void setParent(Object* newParent, bool keepWorldPose = true);
  Object* findChild(const std::string& childName) const;  // direct children, exact name

  // Local pose.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::fromEuler(e)); }
  void setLocalScale(Vec3 s);

  // World pose.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 e) { setRotation(Quat::fromEuler(e)); }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 right() const { return rotation() * Vec3::right(); }

  // Cached, recomputed after a change; while no object anywhere moved since the last
  // check, read without walking the parents.
  const Mat4& localToWorld() const {
    if (poseSeen_ != detail::sceneStampNow()) refreshPose();
    return localToWorld_;
  }
  const Mat4& worldToLocal() const {
    if (poseSeen_ != detail::sceneStampNow()) refreshPose();
    if (inverseStale_) {  // most moved objects are never asked for it: invert on demand
      worldToLocal_ = localToWorld_.inverse();
      inverseStale_ = false;
    }
    return worldToLocal_;
  }

  Vec3 transformPoint(Vec3 p) const;
  Vec3 inverseTransformPoint(Vec3 p) const;
  Vec3 transformDirection(Vec3 d) const;
  Vec3 inverseTransformDirection(Vec3 d) const;
  Vec3 transformVector(Vec3 v) const;
  Vec3 inverseTransformVector(Vec3 v) const;

  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 eulerDeg, Space space = Space::Self);
  void rotate(Vec3 axis, float deg, Space space = Space::Self);
  void rotateAround(Vec3 worldPoint, Vec3 worldAxis, float deg);
  void lookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());

  // Components. add<T>(args...) constructs T in place; get<T>() finds the first of that
  // type (or a derived type) on this object.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void getInChildren(std::vector<T*>& out) const {  // this object and every descendant
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* ch : children_) ch->getInChildren(out);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Colliders on this object only / on it and all its descendants. The second is kept
  // between calls and refilled in place when the scene's colliders or the tree change, so
  // per-frame ray casts over a model allocate nothing.
  std::vector<Collider*> colliders() const;
  const std::vector<Collider*>& collidersInChildren() const;

  // Grows on every change of this object's world pose (its own, an ancestor's, a re-parent)
  // and never repeats a value; cheap change detection for renderers and caches. Setting a
  // pose to the value it already has is no change.
  uint64_t poseVersion() const;

 private:
  void turn(Quat q, Space space);
  void attach(std::unique_ptr<Component> c);
  void markDirty();
  bool activeUpTheChain() const;
  void refreshPose() const;

  Scene* scene_;
  bool active_ = true;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  std::vector<std::unique_ptr<Component>> components_;

  mutable bool dirty_ = true;
  mutable bool inverseStale_ = true;
  mutable Mat4 localToWorld_, worldToLocal_;
  mutable uint64_t cachedParentVersion_ = 0;
  mutable uint64_t poseSeen_ = 0, activeSeen_ = 0;  // stamps the caches were checked at
  mutable bool activeInHierarchy_ = true;
  uint64_t version_ = 1;
  mutable std::vector<Collider*> childColliders_;
  mutable uint64_t childCollidersListStamp_ = 0, childCollidersStateStamp_ = 0;
};

}  // namespace engine
