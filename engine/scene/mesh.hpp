// scene/mesh: an indexed triangle mesh shared by renderers and colliders.
//
// Vertices are in the owning object's local space; keep them near a local origin, since
// floats lose precision far from it. A mesh is immutable once a collider or a renderer uses
// it: the physics layer builds its acceleration structure once and caches it on the mesh,
// and reads the arrays in place.
//
// A mesh either owns its arrays or is a block of another mesh (Mesh::blockOf): a run of the
// other's triangles over a run of its vertices, drawn and cast against on its own while the
// arrays stay the other's. The parts of a terrain drawn one by one over the terrain its
// collider holds are such blocks, so the terrain is stored once. Readers go through view().
//
// Memory: renderers and colliders share one Mesh and the collider's tree reads its arrays
// in place. Per vertex 12 B position + 8 B uv (normals only where a mesh brings its own; a
// terrain's are worked out when it is drawn), per triangle 12 B of indices: on a terrain
// grid (two triangles a vertex) 22 B a triangle, and nothing more for its blocks. Embree's
// tree adds about 67 B a triangle (its leaves keep their own copy of the corners, for speed)
// and its build briefly some 25 B more: scene creation peaks at about 112 B an added
// triangle (bench/scene, terrain at 2x and 4x the editions' side). On a software GL the
// drawn tiles live in process memory too: about 40 B a triangle (shell/render/terrain_chunks).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

struct MeshAccel;  // physics-owned acceleration structure (engine/physics)

// What a reader sees of a mesh: its vertices and their attributes, and its triangles as
// indices that count from `base` (a block's indices are those of the mesh it is a block of,
// so vertices.data() - base is the first vertex of the arrays they count in).
struct MeshView {
  std::span<const Vec3> vertices;
  std::span<const Vec3> normals;  // per vertex, or empty
  std::span<const Vec2> uvs;      // per vertex, or empty
  std::span<const uint32_t> indices;
  uint32_t base = 0;
  bool padded = false;  // readable memory of one more vertex follows the last (16-byte loads)

  size_t triangleCount() const { return indices.size() / 3; }
  // The k-th index as a position in vertices; an index below base wraps past the end.
  uint32_t vertex(size_t k) const { return indices[k] - base; }
};

struct Mesh {
  std::string name;
  // A whole mesh's own arrays; empty in a block.
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;  // per vertex; may be empty
  std::vector<Vec2> uvs;      // per vertex; may be empty
  std::vector<uint32_t> indices;  // three per triangle
  Vec3 boundsMin, boundsMax;

  // Vertices [firstVertex, firstVertex + vertexCount) and the triangles in indices
  // [firstIndex, firstIndex + indexCount) of a whole mesh, whose corners are among those
  // vertices. Null when the runs do not lie within it.
  static std::shared_ptr<Mesh> blockOf(std::shared_ptr<const Mesh> whole, size_t firstVertex, size_t vertexCount,
                                       size_t firstIndex, size_t indexCount);

  MeshView view() const;
  size_t triangleCount() const { return view().triangleCount(); }
  bool isBlock() const { return whole_ != nullptr; }
  void recalculateBounds();
  void recalculateNormals();  // of a whole mesh, into its own normals

  // Built lazily by the physics layer; never touch from elsewhere.
  std::shared_ptr<MeshAccel> accel;

 private:
  std::shared_ptr<const Mesh> whole_;  // the mesh whose arrays a block reads
  size_t firstVertex_ = 0, vertexCount_ = 0, firstIndex_ = 0, indexCount_ = 0;
};

}  // namespace engine
