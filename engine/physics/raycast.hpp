// physics/raycast: rays against colliders.
//
// Mesh colliders use a BVH built once per mesh in the mesh's own space (Embree's, or the
// engine's own where Embree does not exist: see backend.hpp); a ray is taken into the
// collider's local space, so moving, turning or scaling the model costs no rebuild. Sphere and box colliders are exact analytic tests. Distances are world units.
//
// Mesh triangles are hit from both sides (terrain seen from below too); the hit normal is
// the face normal by the mesh's winding, so it does not flip for a hit from behind. A ray
// that starts inside a sphere or box does not hit it. Rays with a zero or non-finite
// direction or origin hit nothing; a direction that is not unit is normalised first.
#pragma once

#include <limits>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

class Object;
class Collider;
class Scene;
struct Mesh;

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

// Builds the mesh's BVH now instead of at the first ray cast against it (a 512 x 512
// terrain takes 0.1-0.25 s), e.g. while a scene loads.
void prepareMesh(Mesh& mesh);

// Embree device threads (0 = Embree's default, default 2). Call before the first mesh is
// built; later calls and negative counts are logged and ignored. The engine's own BVH
// builds on the calling thread and keeps no count.
void setThreadCount(int n);

}  // namespace physics
}  // namespace engine
