/*
 * Cuts blocks out of whole meshes and works out bounds and normals. A block holds only its source
 * and two runs, which view() turns into spans over the source's arrays; a whole mesh gets spans
 * over its own. The block's shared pointer keeps the source alive, but resizing the source's
 * arrays would leave spans already handed out dangling.
 */
#include "engine/scene/mesh.hpp"

#include <algorithm>

namespace engine {

std::shared_ptr<Mesh> Mesh::blockOf(std::shared_ptr<const Mesh> whole, size_t firstVertex, size_t vertexCount,
                                    size_t firstIndex, size_t indexCount) {
  // Refusing a block of a block means view() has a single level to resolve.
  if (!whole || whole->isBlock()) return nullptr;
  // Subtracting instead of adding avoids overflow: with 100 vertices, a run of 30 from 80 fails
  // because 30 > 20. The first vertex must also fit the 32-bit base of a MeshView.
  if (firstVertex > whole->vertices.size() || vertexCount > whole->vertices.size() - firstVertex ||
      firstIndex > whole->indices.size() || indexCount > whole->indices.size() - firstIndex || indexCount % 3 ||
      firstVertex > UINT32_MAX)
    return nullptr;
  auto m = std::make_shared<Mesh>();
  m->whole_ = std::move(whole);
  m->firstVertex_ = firstVertex;
  m->vertexCount_ = vertexCount;
  m->firstIndex_ = firstIndex;
  m->indexCount_ = indexCount;
  m->recalculateBounds();
  return m;
}

MeshView Mesh::view() const {
  if (!whole_) return {vertices, normals, uvs, indices, 0, vertices.capacity() > vertices.size()};
  const Mesh& w = *whole_;
  auto part = [&](const auto& v) {
    using T = typename std::decay_t<decltype(v)>::value_type;
    // An attribute array whose length differs from the vertices' cannot be cut by the same run, so
    // it reads as absent.
    return v.size() == w.vertices.size() ? std::span<const T>(v).subspan(firstVertex_, vertexCount_)
                                         : std::span<const T>();
  };
  return {part(w.vertices), part(w.normals), part(w.uvs),
          std::span<const uint32_t>(w.indices).subspan(firstIndex_, indexCount_),
          static_cast<uint32_t>(firstVertex_),
          firstVertex_ + vertexCount_ < w.vertices.size() || w.vertices.capacity() > w.vertices.size()};
}

void Mesh::recalculateBounds() {
  const MeshView v = view();
  // front() below needs at least one vertex.
  if (v.vertices.empty()) {
    boundsMin = boundsMax = {};
    return;
  }
  boundsMin = boundsMax = v.vertices.front();
  for (const Vec3& p : v.vertices) {
    boundsMin = {std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y), std::min(boundsMin.z, p.z)};
    boundsMax = {std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y), std::max(boundsMax.z, p.z)};
  }
}

void Mesh::recalculateNormals() {
  normals.assign(vertices.size(), Vec3{});
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // The cross product is twice the triangle's area long, so summing it unnormalised lets larger
    // faces weigh more: legs of 2 and 3 at a right angle add a vector of length 6.
    Vec3 n = Vec3::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) n = n.normalized();
}

}  // namespace engine
