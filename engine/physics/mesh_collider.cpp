#include <embree3/rtcore.h>

#include "engine/physics/mesh_accel.hpp"
#include "engine/physics/ray_space.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"

namespace engine {

bool MeshCollider::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!enabled || !mesh || !(maxDistance >= 0)) return false;
  Object& obj = object();
  if (!obj.activeInHierarchy()) return false;
  Vec3 dir;
  if (!physics::unitDirection(ray, dir)) return false;
  const MeshAccel& accel = physics::meshAccel(*mesh);
  if (!accel.scene) return false;

  const Mat4& toLocal = obj.worldToLocal();
  const Vec3 o = physics::transformPoint(toLocal, ray.origin);
  const Vec3 d = physics::transformVector(toLocal, dir);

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
  rtcIntersect1(accel.scene, &context, &rh);
  if (rh.hit.geomID == RTC_INVALID_GEOMETRY_ID) return false;

  const float t = rh.ray.tfar;
  hit.distance = t;
  hit.point = ray.origin + dir * t;
  // Embree's Ng is (v1 - v0) x (v2 - v0): the face normal of the mesh's winding, kept
  // as is for hits from behind (terrain seen from below still reports "up").
  hit.normal = physics::normalToWorld(toLocal, Vec3{rh.hit.Ng_x, rh.hit.Ng_y, rh.hit.Ng_z});
  hit.object = &obj;
  hit.collider = this;
  return true;
}

}  // namespace engine
