#include <embree3/rtcore.h>

#include <algorithm>
#include <cstddef>

#include "engine/physics/embree_device.hpp"
#include "engine/physics/embree_trees.hpp"
#include "engine/physics/mesh_accel.hpp"
#include "engine/physics/ray_space.hpp"
#include "engine/scene/mesh.hpp"

namespace engine::physics {

static_assert(offsetof(RTCRay, tnear) == offsetof(RTCRay, org_x) + 12 &&
              offsetof(RTCRay, time) == offsetof(RTCRay, dir_x) + 12);

MeshTree* buildMeshTree(Mesh& mesh, size_t usable, MeshAccel& accel) {
  RTCDevice device = embreeDevice();
  if (!device) return nullptr;

  // Embree reads the last vertex as 16 bytes: one spare slot past the end makes the mesh's
  // own vector usable in place (a mesh made without it moves once, here).
  if (!mesh.isBlock() && mesh.vertices.capacity() == mesh.vertices.size())
    mesh.vertices.reserve(mesh.vertices.size() + 1);
  const MeshView v = mesh.view();
  RTCGeometry geom = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
  accel.vertexData = v.vertices.data();
  if (v.padded) {
    // The indices count from the first vertex of the arrays the view is cut from.
    rtcSetSharedGeometryBuffer(geom, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, v.vertices.data() - v.base, 0,
                               sizeof(Vec3), v.base + v.vertices.size());
  } else {
    // A block at the very end of arrays without a spare slot: its vertices in a buffer of
    // Embree's own, with room for the indices that count from base.
    auto* own = static_cast<Vec3*>(rtcSetNewGeometryBuffer(geom, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                           sizeof(Vec3), v.base + v.vertices.size()));
    if (!own) {
      rtcReleaseGeometry(geom);
      return nullptr;
    }
    std::copy(v.vertices.begin(), v.vertices.end(), own + v.base);
    accel.vertexData = nullptr;
  }
  if (usable * 3 == v.indices.size()) {
    accel.indexData = v.indices.data();
    rtcSetSharedGeometryBuffer(geom, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, v.indices.data(), 0,
                               3 * sizeof(uint32_t), usable);
  } else {
    // Only the usable triangles, in a buffer of Embree's own.
    auto* tris = static_cast<uint32_t*>(rtcSetNewGeometryBuffer(geom, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                                                3 * sizeof(uint32_t), usable));
    if (!tris) {
      rtcReleaseGeometry(geom);
      return nullptr;
    }
    size_t k = 0;
    for (size_t t = 0; t + 2 < v.indices.size(); t += 3) {
      if (!usableTriangle(v, t)) continue;
      tris[k++] = v.indices[t];
      tris[k++] = v.indices[t + 1];
      tris[k++] = v.indices[t + 2];
    }
  }
  rtcCommitGeometry(geom);

  RTCScene scene = rtcNewScene(device);
  rtcSetSceneFlags(scene, kMeshSceneFlags);
  rtcSetSceneBuildQuality(scene, kMeshBuildQuality);
  rtcAttachGeometry(scene, geom);
  rtcReleaseGeometry(geom);  // the scene holds it
  rtcCommitScene(scene);
  RTCBounds b;
  rtcGetSceneBounds(scene, &b);
  accel.lo = {b.lower_x, b.lower_y, b.lower_z};
  accel.hi = {b.upper_x, b.upper_y, b.upper_z};
  auto* tree = new MeshTree;
  tree->scene = scene;
  return tree;
}

void freeMeshTree(MeshTree* tree) { delete tree; }

}  // namespace engine::physics
