// physics/mesh_accel: the ray-cast tree of one mesh, in the mesh's own space.
//
// Built on the first ray cast against the mesh and cached on it. The backend (see
// backend.hpp) may read the mesh's vertex and index arrays in place (a block's are those of
// the mesh it is a block of); a mesh whose arrays were resized or moved since is built again
// before it is cast against. Triangles
// with out-of-range indices or non-finite corners are left out with a log line.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/math/vec.hpp"
#include "engine/physics/backend.hpp"
#include "engine/scene/mesh.hpp"

namespace engine {

struct MeshAccel {
  physics::MeshTree* tree = nullptr;  // null for a mesh with no usable triangle
  Vec3 lo, hi;                        // local bounds of the usable triangles
  // Sizes and storage the tree was built from; a mesh whose vectors changed is rebuilt.
  size_t vertexCount = 0;
  size_t indexCount = 0;
  const void* vertexData = nullptr;  // null when the tree keeps no pointer into the mesh
  const void* indexData = nullptr;
  // A whole mesh's vectors as they stood after the build (begin and end of the vertices,
  // then of the indices): the same four pointers on a cast mean nothing changed, in a few
  // loads and no size arithmetic.
  bool whole = false;
  const void* builtArrays[4] = {};

  MeshAccel() = default;
  MeshAccel(const MeshAccel&) = delete;
  MeshAccel& operator=(const MeshAccel&) = delete;
  ~MeshAccel() { physics::freeMeshTree(tree); }
};

namespace physics {

// The mesh's accelerator, built now if missing or out of date (its vertex or index count
// changed). Ray casts run on the frame thread, so the lazy build takes no lock.
const MeshAccel& buildMeshAccel(Mesh& mesh);
// The full check behind accelCurrent: sizes, and the storage a tree reads in place.
bool accelStillCurrent(const Mesh& mesh, const MeshAccel& a);
inline bool accelCurrent(const Mesh& mesh, const MeshAccel* a) {
  if (!a) return false;
  if (a->whole) {
    const auto* vb = static_cast<const void*>(mesh.vertices.data());
    const auto* ve = static_cast<const void*>(std::to_address(mesh.vertices.end()));
    const auto* ib = static_cast<const void*>(mesh.indices.data());
    const auto* ie = static_cast<const void*>(std::to_address(mesh.indices.end()));
    if (vb == a->builtArrays[0] && ve == a->builtArrays[1] && ib == a->builtArrays[2] && ie == a->builtArrays[3])
      return true;
  }
  return accelStillCurrent(mesh, *a);
}
inline const MeshAccel& meshAccel(Mesh& mesh) {
  const MeshAccel* a = mesh.accel.get();
  if (accelCurrent(mesh, a)) return *a;
  return buildMeshAccel(mesh);
}

}  // namespace physics
}  // namespace engine
