// physics/mesh_accel: the Embree BVH of one mesh, in the mesh's own space.
//
// Built on the first ray cast against the mesh and cached on it. Embree reads the mesh's
// own vertex and index vectors in place (no copy; see Mesh for the bytes per triangle);
// only a mesh with broken triangles gets an index buffer of its own without them. A mesh
// whose vectors were resized or moved since is built again before it is cast against.
#pragma once

#include <embree3/rtcore.h>

#include <cstddef>

#include "engine/scene/mesh.hpp"

namespace engine {

struct MeshAccel {
  RTCScene scene = nullptr;  // null for a mesh with no usable triangle
  // Sizes and storage the BVH was built from; a mesh whose vectors changed is rebuilt.
  size_t vertexCount = 0;
  size_t indexCount = 0;
  const void* vertexData = nullptr;
  const void* indexData = nullptr;  // null when Embree holds a filtered copy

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
  return a && a->vertexCount == mesh.vertices.size() && a->indexCount == mesh.indices.size() &&
         (!a->scene || (a->vertexData == mesh.vertices.data() &&
                        (!a->indexData || a->indexData == mesh.indices.data())));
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
