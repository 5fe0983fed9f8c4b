#include "engine/scene/object.hpp"

#include <algorithm>
#include <atomic>

#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"

namespace engine {
namespace {
// Exact, not the approximate ==: a tiny real move is still a move.
bool same(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool same(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
}  // namespace

// Every pose change takes a fresh stamp from one counter, so the largest stamp along a
// parent chain grows on every change of the chain and never repeats after a re-parent.
uint64_t nextSceneStamp() { return detail::gSceneStamps.fetch_add(1, std::memory_order_relaxed) + 1; }

Engine* Component::engine() const { return owner_ ? owner_->scene()->engine() : nullptr; }

Object::Object(Scene* scene, std::string n) : name(std::move(n)), scene_(scene) {}

Object::~Object() = default;

bool Object::activeUpTheChain() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void Object::setActive(bool a) {
  if (a == active_) return;
  active_ = a;
  nextSceneStamp();  // the cached activity of this object and its descendants
  if (!scene_) return;
  scene_->noteColliderState();
  scene_->changeStamp_ = nextSceneStamp();
}

void Object::setParent(Object* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  for (Object* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  if (scene_) scene_->noteColliderState();  // the new parent may be inactive
  Vec3 pos = position(), scale = lossyScale();
  Quat rot = rotation();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  markDirty();
  if (keepWorldPose) {
    setPosition(pos);
    setRotation(rot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
}

Object* Object::findChild(const std::string& childName) const {
  for (Object* c : children_)
    if (c->name == childName) return c;
  return nullptr;
}

// The application sets many poses every frame to the values they already have; only a real
// change takes a stamp, so an idle scene keeps its stamps.
void Object::setLocalPosition(Vec3 p) {
  if (same(p, localPosition_)) return;
  localPosition_ = p;
  markDirty();
}
void Object::setLocalRotation(Quat q) {
  q = q.normalized();
  if (same(q, localRotation_)) return;
  localRotation_ = q;
  markDirty();
}
void Object::setLocalScale(Vec3 s) {
  if (same(s, localScale_)) return;
  localScale_ = s;
  markDirty();
}

Vec3 Object::position() const {
  const Mat4& m = localToWorld();
  return {m.m[12], m.m[13], m.m[14]};
}

Quat Object::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

Vec3 Object::lossyScale() const {
  Vec3 s = localScale_;
  if (parent_) s = Vec3::scale(parent_->lossyScale(), s);
  return s;
}

void Object::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Object::setRotation(Quat q) {
  setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

uint64_t Object::poseVersion() const {
  if (poseSeen_ == detail::sceneStampNow()) return cachedParentVersion_;  // nothing moved since
  uint64_t v = 0;
  for (const Object* o = this; o; o = o->parent_) v = std::max(v, o->version_);
  return v;
}

void Object::refreshPose() const {
  const uint64_t now = detail::sceneStampNow();
  const uint64_t v = poseVersion();
  if (dirty_ || v != cachedParentVersion_) {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    localToWorld_ = parent_ ? parent_->localToWorld() * local : local;
    inverseStale_ = true;
    cachedParentVersion_ = v;
    dirty_ = false;
  }
  poseSeen_ = now;
}

Vec3 Object::transformPoint(Vec3 p) const { return localToWorld().multiplyPoint3x4(p); }
Vec3 Object::inverseTransformPoint(Vec3 p) const { return worldToLocal().multiplyPoint3x4(p); }
Vec3 Object::transformDirection(Vec3 d) const { return rotation() * d; }
Vec3 Object::inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }
Vec3 Object::transformVector(Vec3 v) const { return localToWorld().multiplyVector(v); }
Vec3 Object::inverseTransformVector(Vec3 v) const { return worldToLocal().multiplyVector(v); }

void Object::translate(Vec3 delta, Space space) {
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Object::rotate(Vec3 eulerDeg, Space space) { turn(Quat::fromEuler(eulerDeg), space); }

void Object::rotate(Vec3 axis, float deg, Space space) { turn(Quat::angleAxis(deg, axis), space); }

void Object::turn(Quat q, Space space) {
  // Own axes post-multiply the local rotation; world axes pre-multiply the world rotation.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Object::rotateAround(Vec3 worldPoint, Vec3 worldAxis, float deg) {
  Quat q = Quat::angleAxis(deg, worldAxis);
  setPosition(worldPoint + q * (position() - worldPoint));
  setRotation(q * rotation());
}

void Object::lookAt(Vec3 worldTarget, Vec3 worldUp) {
  Vec3 d = worldTarget - position();
  if (d.sqrMagnitude() > 0) setRotation(Quat::lookRotation(d, worldUp));
}

std::vector<Collider*> Object::colliders() const {
  std::vector<Collider*> out;
  for (auto& c : components_)
    if (auto* col = dynamic_cast<Collider*>(c.get())) out.push_back(col);
  return out;
}

const std::vector<Collider*>& Object::collidersInChildren() const {
  const uint64_t list = scene_ ? scene_->colliderListStamp() : 0, state = scene_ ? scene_->colliderStateStamp() : 0;
  if (!scene_ || list != childCollidersListStamp_ || state != childCollidersStateStamp_) {
    childColliders_.clear();
    getInChildren(childColliders_);
    childCollidersListStamp_ = list;
    childCollidersStateStamp_ = state;
  }
  return childColliders_;
}

void Object::attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (scene_) scene_->registerComponent(raw);
}

void Object::markDirty() {
  version_ = nextSceneStamp();
  dirty_ = true;
  if (scene_) {
    ++scene_->poseStamp_;
    // What is not shown cannot change what is drawn; switching it on takes a stamp of its own.
    if (activeInHierarchy()) scene_->changeStamp_ = version_;
  }
}

}  // namespace engine
