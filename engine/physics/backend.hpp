// physics/backend: what a ray-cast backend gives the rest of the physics layer.
//
// The mesh and scene structures (mesh_accel, scene_accel) keep their bookkeeping in shared
// code; the mesh trees come from one backend chosen at build time: Embree (embree_*.cpp)
// or the engine's own BVH (bvh/). Each backend defines MeshTree and the functions below;
// nothing outside engine/physics sees it. A scene's spheres and boxes need no backend:
// they are swept in shared code (shape_sweep).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/mat4.hpp"
#include "engine/math/vec.hpp"
#include "engine/physics/ray_space.hpp"
#include "engine/physics/raycast.hpp"
#if MAASTO_PHYSICS_EMBREE
#include "engine/physics/embree_trees.hpp"  // its castMeshLocal is inline
#endif

namespace engine {

struct Mesh;
struct MeshAccel;
struct MeshView;

namespace physics {

// The BVH of one mesh's usable triangles, in the mesh's own space.
struct MeshTree;

// Whether the triangle whose indices start at indices[first] is usable.
bool usableTriangle(const MeshView& mesh, size_t first);

// Builds the tree over the mesh's usable triangles (indices in range, corners finite;
// there are `usable` of them) and records in accel what it read in place (vertexData,
// indexData: the view's arrays) and the triangles' local bounds. Null when the backend
// cannot build.
MeshTree* buildMeshTree(Mesh& mesh, size_t usable, MeshAccel& accel);
void freeMeshTree(MeshTree* tree);

// A local ray against a mesh tree, within maxDistance: t is the world distance (the local
// direction keeps the world ray's length) and localNormal the face normal by the mesh's
// winding, unnormalised and in the mesh's space, whichever side was hit. The casts that
// weigh several candidates take only the winner's normal to world space.
#if !MAASTO_PHYSICS_EMBREE
bool castMeshLocal(const MeshTree& tree, const LocalRay& ray, float maxDistance, float& t, Vec3& localNormal);
#endif

// A world ray (unit dir) against a mesh tree whose space toLocal maps into; normal in world.
// Inline in a collider's own cast even with the backend's cast inline in it.
[[gnu::always_inline]] inline bool castMesh(const MeshTree& tree, const Mat4& toLocal, Vec3 origin, Vec3 dir,
                                            float maxDistance, float& t, Vec3& normal) {
  LocalRay local;
  toLocalRay(toLocal, origin, dir, local);
  if (!castMeshLocal(tree, local, maxDistance, t, normal)) return false;
  normal = normalToWorld(toLocal, normal);
  return true;
}

}  // namespace physics
}  // namespace engine
