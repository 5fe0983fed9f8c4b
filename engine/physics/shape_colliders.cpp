/*
 * Tests a ray against a sphere or a box collider. Each raycast turns away what cannot hit before
 * it reads the pose, derives the world sphere or the local box, runs the exact test and fills the
 * hit only on success. The functions taking plain geometry check neither enabled nor active, so a
 * caller with cached values must do that itself.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/collider_cast.hpp"
#include "engine/physics/ray_space.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/physics/shapes.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"

namespace engine {

namespace physics {

void sphereInWorld(const SphereCollider& s, Vec3& c, float& r) {
  // A sphere stays a sphere: scale its radius by the largest axis of the object's scale.
  const Object& obj = s.object();
  const Vec3 sc = obj.lossyScale();
  // The absolute values keep the radius from going negative under a mirrored scale: radius 0.5
  // under scale (1, -3, 2) gives 1.5.
  r = std::fabs(s.radius) * std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)});
  c = transformPoint(obj.localToWorld(), s.center);
}

bool castSphere(Vec3 c, float r, Vec3 origin, Vec3 dir, float maxDistance, float& t, Vec3& normal) {
  if (!castSphereDistance(c, r, origin, dir, maxDistance, t)) return false;
  normal = sphereNormal(c, origin, dir, t);
  return true;
}

void boxInLocal(const BoxCollider& b, Vec3& lo, Vec3& hi) {
  const Vec3 half = b.size * 0.5f;
  lo = b.center - half;
  hi = b.center + half;
}

bool castBoxLocal(const Mat4& toLocal, Vec3 lo, Vec3 hi, Vec3 origin, Vec3 dir, float maxDistance, float& t,
                  Vec3& localNormal) {
  // Oriented box: slab test in local space, where the ray parameter is still world distance.
  BoxHit bh;
  // The local direction must not be normalised: under a uniform scale of 2 a unit direction
  // becomes 0.5 long, so a local gap of 1.5 is crossed at t = 3, the world distance.
  if (!rayBox(transformPoint(toLocal, origin), transformVector(toLocal, dir), lo, hi, bh) ||
      !withinLimit(bh.t, maxDistance))
    return false;
  t = bh.t;
  localNormal = bh.normal;
  return true;
}

bool castBox(const Mat4& toLocal, Vec3 lo, Vec3 hi, Vec3 origin, Vec3 dir, float maxDistance, float& t,
             Vec3& normal) {
  // Until the next line, normal holds the local normal.
  if (!castBoxLocal(toLocal, lo, hi, origin, dir, maxDistance, t, normal)) return false;
  normal = normalToWorld(toLocal, normal);
  return true;
}

}  // namespace physics

bool SphereCollider::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // Written as a negation so that a NaN limit is refused along with negative ones; zero passes.
  if (!enabled || !(maxDistance >= 0)) return false;
  Object& obj = object();
  if (!obj.activeInHierarchy()) return false;
  Vec3 dir;
  if (!physics::unitDirection(ray, dir)) return false;
  Vec3 c, n;
  float r = 0, t = 0;
  physics::sphereInWorld(*this, c, r);
  if (!physics::castSphere(c, r, ray.origin, dir, maxDistance, t, n)) return false;
  physics::fillHit(hit, ray.origin, dir, t, n, &obj, this);
  return true;
}

bool BoxCollider::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!enabled || !(maxDistance >= 0)) return false;
  Object& obj = object();
  if (!obj.activeInHierarchy()) return false;
  Vec3 dir;
  if (!physics::unitDirection(ray, dir)) return false;
  Vec3 lo, hi, n;
  float t = 0;
  physics::boxInLocal(*this, lo, hi);
  if (!physics::castBox(obj.worldToLocal(), lo, hi, ray.origin, dir, maxDistance, t, n)) return false;
  physics::fillHit(hit, ray.origin, dir, t, n, &obj, this);
  return true;
}

}  // namespace engine
