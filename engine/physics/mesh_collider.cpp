#include <embree3/rtcore.h>

#include "engine/physics/collider_cast.hpp"
#include "engine/physics/mesh_accel.hpp"
#include "engine/physics/ray_space.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"

namespace engine {

namespace physics {

bool castMesh(RTCScene bvh, const Mat4& toLocal, Vec3 origin, Vec3 dir, float maxDistance, float& t,
              Vec3& normal) {
  const Vec3 o = transformPoint(toLocal, origin);
  const Vec3 d = transformVector(toLocal, dir);

  RTCIntersectContext context;
  rtcInitIntersectContext(&context);
  RTCRayHit rh;
  rh.ray.org_x = o.x;
  rh.ray.org_y = o.y;
  rh.ray.org_z = o.z;
  rh.ray.dir_x = d.x;
  rh.ray.dir_y = d.y;
  rh.ray.dir_z = d.z;
  rh.ray.tnear = 0;
  rh.ray.tfar = maxDistance;  // d is unscaled from a unit world direction: t is world distance
  rh.ray.time = 0;
  rh.ray.mask = 0xFFFFFFFFu;
  rh.ray.id = 0;
  rh.ray.flags = 0;
  rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
  rh.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
  rtcIntersect1(bvh, &context, &rh);
  if (rh.hit.geomID == RTC_INVALID_GEOMETRY_ID) return false;
  t = rh.ray.tfar;
  // Embree's Ng is (v1 - v0) x (v2 - v0): the face normal of the mesh's winding, kept
  // as is for hits from behind (terrain seen from below still reports "up").
  normal = normalToWorld(toLocal, Vec3{rh.hit.Ng_x, rh.hit.Ng_y, rh.hit.Ng_z});
  return true;
}

}  // namespace physics

bool MeshCollider::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!enabled || !mesh || !(maxDistance >= 0)) return false;
  Object& obj = object();
  if (!obj.activeInHierarchy()) return false;
  Vec3 dir;
  if (!physics::unitDirection(ray, dir)) return false;
  const MeshAccel& accel = physics::meshAccel(*mesh);
  if (!accel.scene) return false;
  float t = 0;
  Vec3 n;
  if (!physics::castMesh(accel.scene, obj.worldToLocal(), ray.origin, dir, maxDistance, t, n)) return false;
  physics::fillHit(hit, ray.origin, dir, t, n, &obj, this);
  return true;
}

}  // namespace engine
