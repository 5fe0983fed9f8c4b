// physics/embree_trees: the Embree backend's mesh and scene trees.
//
// A mesh tree is an Embree scene over the mesh's triangles; the scene tree is a top-level
// Embree scene in which each live mesh collider is an instance of its mesh's scene and
// each sphere or box a user geometry running the collider's exact test.
#pragma once

#include <embree3/rtcore.h>

#include <vector>

#include "engine/physics/backend.hpp"

namespace engine::physics {

struct MeshTree {
  RTCScene scene = nullptr;
  ~MeshTree() {
    if (scene) rtcReleaseScene(scene);
  }
};

struct SceneTree {
  RTCScene top = nullptr;
  std::vector<RTCGeometry> geometry;  // by entry; null until the entry first goes live
  std::vector<unsigned> geometryID;   // by entry
  std::vector<uint32_t> byGeometry;   // entry by Embree geometry ID
  ~SceneTree() {
    if (top) rtcReleaseScene(top);  // releases the attached geometries too
  }
};

// Embree scene flags and build quality shared by the engine's meshes (and the benchmark's
// reference scene). Robust traversal: vertical drops onto grid edges must not slip through.
inline constexpr RTCSceneFlags kMeshSceneFlags = RTC_SCENE_FLAG_ROBUST;
inline constexpr RTCBuildQuality kMeshBuildQuality = RTC_BUILD_QUALITY_HIGH;

}  // namespace engine::physics
