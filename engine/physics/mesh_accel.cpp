/*
 * Builds a mesh's ray-cast tree and tells when a cached one has gone stale. A build counts the
 * usable triangles, passes that count to the backend, then records the array sizes and addresses.
 * The currency check compares those records with the mesh as it stands at the next cast.
 */
#include "engine/physics/mesh_accel.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/mesh.hpp"

namespace engine::physics {
namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Triangles whose indices are in range and whose corners are finite; others are dropped
// with a log line rather than handed to a backend that does not check them.
size_t countUsable(const MeshView& mesh, size_t& badIndex, size_t& badVertex) {
  size_t usable = 0;
  const size_t n = mesh.vertices.size();
  // With 7 indices, triangles start at 0 and 3 and index 6 is left over. Adding 2 to t, not
  // subtracting it from the size, keeps an empty array from wrapping around.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t a = mesh.vertex(t), b = mesh.vertex(t + 1), c = mesh.vertex(t + 2);
    // Indices are tested first because the finite test reads vertices through them; a triangle
    // failing both counts as badIndex alone.
    if (a >= n || b >= n || c >= n) {
      ++badIndex;
    } else if (!finite(mesh.vertices[a]) || !finite(mesh.vertices[b]) || !finite(mesh.vertices[c])) {
      ++badVertex;
    } else {
      ++usable;
    }
  }
  return usable;
}

std::shared_ptr<MeshAccel> build(Mesh& mesh) {
  auto accel = std::make_shared<MeshAccel>();
  const MeshView v = mesh.view();
  accel->vertexCount = v.vertices.size();
  accel->indexCount = v.indices.size();

  size_t badIndex = 0, badVertex = 0;
  const size_t usable = countUsable(v, badIndex, badVertex);
  if (badIndex || badVertex || v.indices.size() % 3)
    logWarning("physics: mesh '" + mesh.name + "': " + std::to_string(badIndex) +
               " triangles with out-of-range indices, " + std::to_string(badVertex) +
               " with non-finite vertices and " + std::to_string(v.indices.size() % 3) +
               " trailing indices left out of its collider");
  // With no usable triangle the tree stays null, but the accel is still cached, so later casts
  // don't repeat the count.
  if (usable) accel->tree = buildMeshTree(mesh, usable, *accel);
  // After the build, which may have moved the vertices to give them a spare slot.
  accel->whole = !mesh.isBlock();
  accel->builtArrays[0] = mesh.vertices.data();
  accel->builtArrays[1] = std::to_address(mesh.vertices.end());
  accel->builtArrays[2] = mesh.indices.data();
  accel->builtArrays[3] = std::to_address(mesh.indices.end());
  return accel;
}

}  // namespace

// The caller keeps first + 2 within the indices; && stops at a bad index before any vertex is
// read.
bool usableTriangle(const MeshView& mesh, size_t first) {
  const size_t n = mesh.vertices.size();
  const uint32_t a = mesh.vertex(first), b = mesh.vertex(first + 1), c = mesh.vertex(first + 2);
  return a < n && b < n && c < n && finite(mesh.vertices[a]) && finite(mesh.vertices[b]) &&
         finite(mesh.vertices[c]);
}

// Without a tree, matching sizes suffice; a null data pointer likewise skips its address check.
bool accelStillCurrent(const Mesh& mesh, const MeshAccel& a) {
  const MeshView v = mesh.view();
  return a.vertexCount == v.vertices.size() && a.indexCount == v.indices.size() &&
         (!a.tree || ((!a.vertexData || a.vertexData == v.vertices.data()) &&
                      (!a.indexData || a.indexData == v.indices.data())));
}

void prepareMesh(Mesh& mesh) { meshAccel(mesh); }

const MeshAccel& buildMeshAccel(Mesh& mesh) {
  mesh.accel = build(mesh);
  return *mesh.accel;
}

}  // namespace engine::physics
