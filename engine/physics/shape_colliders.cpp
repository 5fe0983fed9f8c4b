#include <algorithm>
#include <cmath>

#include "engine/physics/ray_space.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/physics/shapes.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"

namespace engine {

bool SphereCollider::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!enabled || !(maxDistance >= 0)) return false;
  Object& obj = object();
  if (!obj.activeInHierarchy()) return false;
  Vec3 dir;
  if (!physics::unitDirection(ray, dir)) return false;

  // A sphere stays a sphere: scale its radius by the largest axis of the object's scale.
  const Vec3 s = obj.lossyScale();
  const float r = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  const Vec3 c = physics::transformPoint(obj.localToWorld(), center);
  float t = 0;
  if (!physics::raySphere(ray.origin, dir, c, r, t) || !physics::withinLimit(t, maxDistance))
    return false;
  hit.distance = t;
  hit.point = ray.origin + dir * t;
  hit.normal = (hit.point - c).normalized();
  hit.object = &obj;
  hit.collider = this;
  return true;
}

bool BoxCollider::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!enabled || !(maxDistance >= 0)) return false;
  Object& obj = object();
  if (!obj.activeInHierarchy()) return false;
  Vec3 dir;
  if (!physics::unitDirection(ray, dir)) return false;

  // Oriented box: slab test in local space, where the ray parameter is still world distance.
  const Mat4& toLocal = obj.worldToLocal();
  const Vec3 half = size * 0.5f;
  physics::BoxHit bh;
  if (!physics::rayBox(physics::transformPoint(toLocal, ray.origin), physics::transformVector(toLocal, dir),
                       center - half, center + half, bh) ||
      !physics::withinLimit(bh.t, maxDistance))
    return false;
  hit.distance = bh.t;
  hit.point = ray.origin + dir * bh.t;
  hit.normal = physics::normalToWorld(toLocal, bh.normal);
  hit.object = &obj;
  hit.collider = this;
  return true;
}

}  // namespace engine
