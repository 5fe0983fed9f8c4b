#include "engine/physics/mesh_accel.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/embree_device.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/mesh.hpp"

namespace engine {

MeshAccel::~MeshAccel() {
  if (scene) rtcReleaseScene(scene);
}

namespace physics {
namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Triangles whose indices are in range and whose corners are finite; others are dropped
// with a log line rather than handed to Embree, which does not check indices.
size_t countUsable(const Mesh& mesh, size_t& badIndex, size_t& badVertex) {
  size_t usable = 0;
  const size_t n = mesh.vertices.size();
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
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
  accel->vertexCount = mesh.vertices.size();
  accel->indexCount = mesh.indices.size();

  size_t badIndex = 0, badVertex = 0;
  const size_t usable = countUsable(mesh, badIndex, badVertex);
  if (badIndex || badVertex || mesh.indices.size() % 3)
    logWarning("physics: mesh '" + mesh.name + "': " + std::to_string(badIndex) +
               " triangles with out-of-range indices, " + std::to_string(badVertex) +
               " with non-finite vertices and " + std::to_string(mesh.indices.size() % 3) +
               " trailing indices left out of its collider");
  if (usable == 0) return accel;

  RTCDevice device = embreeDevice();
  if (!device) return accel;

  RTCGeometry geom = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
  // Embree reads the last vertex as 16 bytes: one spare slot past the end makes the mesh's
  // own vector usable in place (a mesh made without it moves once, here).
  if (mesh.vertices.capacity() == mesh.vertices.size()) mesh.vertices.reserve(mesh.vertices.size() + 1);
  accel->vertexData = mesh.vertices.data();
  rtcSetSharedGeometryBuffer(geom, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, mesh.vertices.data(), 0,
                             sizeof(Vec3), mesh.vertices.size());
  if (usable * 3 == mesh.indices.size()) {
    accel->indexData = mesh.indices.data();
    rtcSetSharedGeometryBuffer(geom, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, mesh.indices.data(), 0,
                               3 * sizeof(uint32_t), usable);
  } else {
    // Only the usable triangles, in a buffer of Embree's own.
    auto* tris = static_cast<uint32_t*>(rtcSetNewGeometryBuffer(geom, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                                                3 * sizeof(uint32_t), usable));
    if (!tris) {
      rtcReleaseGeometry(geom);
      return accel;
    }
    const size_t n = mesh.vertices.size();
    size_t k = 0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
      if (a >= n || b >= n || c >= n) continue;
      if (!finite(mesh.vertices[a]) || !finite(mesh.vertices[b]) || !finite(mesh.vertices[c])) continue;
      tris[k++] = a;
      tris[k++] = b;
      tris[k++] = c;
    }
  }
  rtcCommitGeometry(geom);

  RTCScene scene = rtcNewScene(device);
  rtcSetSceneFlags(scene, kMeshSceneFlags);
  rtcSetSceneBuildQuality(scene, kMeshBuildQuality);
  rtcAttachGeometry(scene, geom);
  rtcReleaseGeometry(geom);  // the scene holds it
  rtcCommitScene(scene);
  accel->scene = scene;
  return accel;
}

}  // namespace

void prepareMesh(Mesh& mesh) { meshAccel(mesh); }

const MeshAccel& buildMeshAccel(Mesh& mesh) {
  mesh.accel = build(mesh);
  return *mesh.accel;
}

}  // namespace physics
}  // namespace engine
