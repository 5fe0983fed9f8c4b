/*
 * Casts a world ray against one mesh collider: unusable input is turned away, the mesh's tree is
 * fetched or rebuilt, and the local hit is turned into a world one.
 */
#include "engine/physics/backend.hpp"
#include "engine/physics/collider_cast.hpp"
#include "engine/physics/mesh_accel.hpp"
#include "engine/physics/ray_space.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"

namespace engine {

bool MeshCollider::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // The negated comparison also turns away a NaN maxDistance.
  if (!enabled || !mesh || !(maxDistance >= 0)) return false;
  Object& obj = object();
  if (!obj.activeInHierarchy()) return false;
  Vec3 dir;
  if (!physics::unitDirection(ray, dir)) return false;
  const MeshAccel& accel = physics::meshAccel(*mesh);
  if (!accel.tree) return false;
  float t = 0;
  Vec3 n;
  // A miss returns before fillHit, so hit keeps its earlier contents.
  if (!physics::castMesh(*accel.tree, obj.worldToLocal(), ray.origin, dir, maxDistance, t, n)) return false;
  physics::fillHit(hit, ray.origin, dir, t, n, &obj, this);
  return true;
}

}  // namespace engine
