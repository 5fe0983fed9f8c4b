#include <algorithm>
#include <typeinfo>

#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"

namespace engine::physics {
namespace {

// The built-in collider kinds are recognised by the address of their type_info, much
// cheaper than dynamic_cast; any other type (or a duplicated type_info) takes the cast.
const Collider* asCollider(const Component* c) {
  const std::type_info* t = &typeid(*c);
  if (t == &typeid(MeshCollider)) return static_cast<const MeshCollider*>(c);
  if (t == &typeid(SphereCollider)) return static_cast<const SphereCollider*>(c);
  if (t == &typeid(BoxCollider)) return static_cast<const BoxCollider*>(c);
  return dynamic_cast<const Collider*>(c);
}

// Visits every collider of the scene without building a list per ray.
template <class F>
void forEachCollider(const Scene& scene, F&& f) {
  for (auto& o : scene.objects())
    for (auto& c : o->components())
      if (const Collider* col = asCollider(c.get())) f(*col);
}

}  // namespace

bool raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance) {
  bool any = false;
  RaycastHit h;
  forEachCollider(scene, [&](const Collider& col) {
    // The best hit so far bounds the next cast, which lets Embree cut its traversal short.
    if (col.raycast(ray, h, maxDistance)) {
      hit = h;
      maxDistance = h.distance;
      any = true;
    }
  });
  return any;
}

bool raycast(const std::vector<Collider*>& colliders, const Ray& ray, RaycastHit& hit,
             float maxDistance) {
  bool any = false;
  RaycastHit h;
  for (const Collider* col : colliders) {
    if (col && col->raycast(ray, h, maxDistance)) {
      hit = h;
      maxDistance = h.distance;
      any = true;
    }
  }
  return any;
}

std::vector<RaycastHit> raycastAll(const Scene& scene, const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  RaycastHit h;
  forEachCollider(scene, [&](const Collider& col) {
    if (col.raycast(ray, h, maxDistance)) hits.push_back(h);
  });
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace engine::physics
