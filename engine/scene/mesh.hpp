// scene/mesh: an indexed triangle mesh shared by renderers and colliders.
//
// Vertices are in the owning object's local space; keep them near a local origin, since
// floats lose precision far from it. A mesh is immutable once a collider uses it: the
// physics layer builds its acceleration structure once and caches it on the mesh.
//
// Memory: renderers and colliders share one Mesh, and the collider's BVH reads these
// vectors in place, so a mesh is stored once. Per vertex 12 B position + 12 B normal + 8 B
// uv, per triangle 12 B of indices: on a terrain grid (two triangles a vertex) 28 B a
// triangle. A collider's BVH adds about 70 B a triangle (its leaves keep their own copy of
// the corners, for speed) and its build briefly some 20 B more: a terrain costs about
// 120 B a triangle at its peak (measured by bench/scene at 2x and 4x the editions' side).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

struct MeshAccel;  // physics-owned acceleration structure (engine/physics)

struct Mesh {
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;  // per vertex; may be empty
  std::vector<Vec2> uvs;      // per vertex; may be empty
  std::vector<uint32_t> indices;  // three per triangle
  Vec3 boundsMin, boundsMax;

  size_t triangleCount() const { return indices.size() / 3; }
  void recalculateBounds();
  void recalculateNormals();

  // Built lazily by the physics layer; never touch from elsewhere.
  std::shared_ptr<MeshAccel> accel;
};

}  // namespace engine
