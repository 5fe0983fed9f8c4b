// physics/embree_trees: the Embree backend's mesh tree, an Embree scene over the mesh's
// triangles, and its ray cast, inline in every caller: the terrain's cast is most of every
// ray, and a call would spill the ray around it.
#pragma once

#include <embree3/rtcore.h>

#include <cstring>

#include "engine/physics/ray_space.hpp"

namespace engine::physics {

struct MeshTree {
  RTCScene scene = nullptr;
  ~MeshTree() {
    if (scene) rtcReleaseScene(scene);
  }
};

// Embree scene flags and build quality shared by the engine's meshes (and the benchmark's
// reference scene). Robust traversal: vertical drops onto grid edges must not slip through.
inline constexpr RTCSceneFlags kMeshSceneFlags = RTC_SCENE_FLAG_ROBUST;
inline constexpr RTCBuildQuality kMeshBuildQuality = RTC_BUILD_QUALITY_HIGH;

inline bool castMeshLocal(const MeshTree& tree, const LocalRay& ray, float maxDistance, float& t, Vec3& localNormal) {
  RTCIntersectContext context;
  rtcInitIntersectContext(&context);
  // The local ray already has Embree's layout: origin and tnear, direction and time.
  RTCRayHit rh;
  std::memcpy(&rh.ray.org_x, ray.origin, sizeof ray.origin);
  std::memcpy(&rh.ray.dir_x, ray.dir, sizeof ray.dir);
  rh.ray.tfar = maxDistance;
  rh.ray.mask = 0xFFFFFFFFu;
  rh.ray.id = 0;
  rh.ray.flags = 0;
  rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
  rh.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
  rtcIntersect1(tree.scene, &context, &rh);
  if (rh.hit.geomID == RTC_INVALID_GEOMETRY_ID) return false;
  t = rh.ray.tfar;
  // Embree's Ng is (v1 - v0) x (v2 - v0): the face normal of the mesh's winding, kept
  // as is for hits from behind (terrain seen from below still reports "up").
  localNormal = {rh.hit.Ng_x, rh.hit.Ng_y, rh.hit.Ng_z};
  return true;
}

}  // namespace engine::physics
