// physics/collider_cast: the ray test of each collider kind on values already in place.
//
// A collider's own raycast and the scene's acceleration structure both end here (meshes in
// the backend's castMesh), so a hit found either way carries the same distance, point and
// normal to the last bit.
#pragma once

#include "engine/math/mat4.hpp"
#include "engine/math/vec.hpp"
#include "engine/physics/ray_space.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/physics/shapes.hpp"

namespace engine {
class SphereCollider;
class BoxCollider;
}  // namespace engine

namespace engine::physics {

// A sphere collider's world centre and radius (the radius scaled by the largest axis).
void sphereInWorld(const SphereCollider& s, Vec3& center, float& radius);
bool castSphere(Vec3 center, float radius, Vec3 origin, Vec3 dir, float maxDistance, float& t,
                Vec3& normal);
// The hit distance alone; the normal follows from it (sphereNormal).
inline bool castSphereDistance(Vec3 center, float radius, Vec3 origin, Vec3 dir, float maxDistance, float& t) {
  return raySphere(origin, dir, center, radius, t) && withinLimit(t, maxDistance);
}
inline Vec3 sphereNormal(Vec3 center, Vec3 origin, Vec3 dir, float t) { return ((origin + dir * t) - center).normalized(); }

// A box collider's local corners; the slab test runs in its local space.
void boxInLocal(const BoxCollider& b, Vec3& lo, Vec3& hi);
bool castBox(const Mat4& toLocal, Vec3 lo, Vec3 hi, Vec3 origin, Vec3 dir, float maxDistance, float& t,
             Vec3& normal);
// The same with the face's local normal, to be taken to world by normalToWorld(toLocal, ...).
bool castBoxLocal(const Mat4& toLocal, Vec3 lo, Vec3 hi, Vec3 origin, Vec3 dir, float maxDistance, float& t,
                  Vec3& localNormal);

inline void fillHit(RaycastHit& hit, Vec3 origin, Vec3 dir, float t, Vec3 normal, Object* object,
                    const Collider* collider) {
  hit.distance = t;
  hit.point = origin + dir * t;
  hit.normal = normal;
  hit.object = object;
  hit.collider = collider;
}

}  // namespace engine::physics
