#include <algorithm>

#include "engine/physics/raycast.hpp"
#include "engine/physics/scene_accel.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"

namespace engine::physics {
namespace {

// Collider by collider, the best hit so far bounding the next: for lists that span scenes
// and for a process without Embree.
template <class List>
bool scan(const List& colliders, const Ray& ray, RaycastHit& hit, float maxDistance) {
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

// After a change of the scene: the structure brought up to date first.
[[gnu::noinline]] bool raycastUpdating(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance) {
  if (SceneAccel* a = updateSceneAccel(scene)) return castScene(*a, ray, hit, maxDistance, 0, nullptr);
  return scan(scene.colliders(), ray, hit, maxDistance);
}

}  // namespace

bool raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance) {
  // A scene unchanged since the last cast goes straight to the structure, saving no registers.
  if (SceneAccel* a = scene.accel.get(); a && accelUpToDate(*a, scene))
    return castScene(*a, ray, hit, maxDistance, 0, nullptr);
  return raycastUpdating(scene, ray, hit, maxDistance);
}

bool raycast(const std::vector<Collider*>& colliders, const Ray& ray, RaycastHit& hit, float maxDistance) {
  const Collider* first = nullptr;
  size_t count = 0;
  for (const Collider* c : colliders)
    if (c && count++ == 0) first = c;
  if (count == 0) return false;
  if (count == 1) return first->raycast(ray, hit, maxDistance);
  if (const Scene* scene = first->object().scene())
    if (SceneAccel* a = sceneAccel(*scene))
      if (uint32_t mask = listMask(*a, colliders)) return castScene(*a, ray, hit, maxDistance, mask, nullptr);
  return scan(colliders, ray, hit, maxDistance);
}

std::vector<RaycastHit> raycastAll(const Scene& scene, const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  if (SceneAccel* a = sceneAccel(scene)) {
    RaycastHit unused;
    castScene(*a, ray, unused, maxDistance, 0, &hits);
    return hits;
  }
  RaycastHit h;
  for (const Collider* col : scene.colliders())
    if (col->raycast(ray, h, maxDistance)) hits.push_back(h);
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace engine::physics
