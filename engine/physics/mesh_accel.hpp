// physics/mesh_accel: the Embree BVH of one mesh, in the mesh's own space.
//
// Built on the first ray cast against the mesh and cached on it. The vertex and index data
// are copied into Embree's buffers: Embree needs padded vertex storage, and the copy keeps
// the BVH valid even if the mesh's vectors are later reallocated.
#pragma once

#include <embree3/rtcore.h>

#include <cstddef>

#include "engine/scene/mesh.hpp"

namespace engine {

struct MeshAccel {
  RTCScene scene = nullptr;  // null for a mesh with no usable triangle
  // Sizes the BVH was built from; a mesh whose sizes changed is rebuilt.
  size_t vertexCount = 0;
  size_t indexCount = 0;

  MeshAccel() = default;
  MeshAccel(const MeshAccel&) = delete;
  MeshAccel& operator=(const MeshAccel&) = delete;
  ~MeshAccel();
};

namespace physics {

// The mesh's accelerator, built now if missing or out of date (its vertex or index count
// changed). Ray casts run on the frame thread, so the lazy build takes no lock.
const MeshAccel& buildMeshAccel(Mesh& mesh);
inline bool accelCurrent(const Mesh& mesh, const MeshAccel* a) {
  return a && a->vertexCount == mesh.vertices.size() && a->indexCount == mesh.indices.size();
}
inline const MeshAccel& meshAccel(Mesh& mesh) {
  const MeshAccel* a = mesh.accel.get();
  if (accelCurrent(mesh, a)) return *a;
  return buildMeshAccel(mesh);
}

// Embree scene flags and build quality shared by the engine's meshes (and the benchmark's
// reference scene). Robust traversal: vertical drops onto grid edges must not slip through.
inline constexpr RTCSceneFlags kMeshSceneFlags = RTC_SCENE_FLAG_ROBUST;
inline constexpr RTCBuildQuality kMeshBuildQuality = RTC_BUILD_QUALITY_HIGH;

}  // namespace physics
}  // namespace engine
