// scene/mesh: an indexed triangle mesh shared by renderers and colliders.
//
// Vertices are in the owning object's local space; keep them near a local origin, since
// floats lose precision far from it. A mesh is immutable once a collider uses it: the
// physics layer builds its acceleration structure once and caches it on the mesh.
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
