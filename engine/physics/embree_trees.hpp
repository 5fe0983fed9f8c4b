// physics/embree_trees: the Embree backend's mesh tree, an Embree scene over the mesh's
// triangles.
#pragma once

#include <embree3/rtcore.h>

#include "engine/physics/backend.hpp"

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

}  // namespace engine::physics
