// physics/raycast: rays against colliders.
//
// Mesh colliders use an Embree BVH built once per mesh in the mesh's own space; a ray is
// taken into the collider's local space, so moving, turning or scaling the model costs no
// rebuild. Sphere and box colliders are exact analytic tests. Distances are world units.
#pragma once

#include <limits>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

class Object;
class Collider;
class Scene;

struct Ray {
  Vec3 origin;
  Vec3 direction;  // normalised by the constructor helpers
  Ray() = default;
  Ray(Vec3 o, Vec3 d) : origin(o), direction(d.normalized()) {}
  Vec3 getPoint(float t) const { return origin + direction * t; }
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Object* object = nullptr;
  const Collider* collider = nullptr;
};

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

namespace physics {

// The closest hit among the enabled colliders on active objects of the scene.
bool raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity);
// The closest hit among the given colliders (disabled ones and inactive objects skipped).
bool raycast(const std::vector<Collider*>& colliders, const Ray& ray, RaycastHit& hit,
             float maxDistance = kInfinity);
// All hits along the ray, sorted by distance.
std::vector<RaycastHit> raycastAll(const Scene& scene, const Ray& ray, float maxDistance = kInfinity);

// Embree device threads (0 = Embree's default). Call before the first mesh is built.
void setThreadCount(int n);

}  // namespace physics
}  // namespace engine
