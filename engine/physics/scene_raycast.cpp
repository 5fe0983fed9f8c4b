#include <algorithm>

#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"

namespace engine::physics {
namespace {

// Visits every collider of the scene without building a list per ray.
template <class F>
void forEachCollider(const Scene& scene, F&& f) {
  for (const Collider* col : scene.colliders()) f(*col);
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
