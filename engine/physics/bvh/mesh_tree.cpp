// The engine's own BVH as the mesh tree of the portable backend.
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/backend.hpp"
#include "engine/physics/bvh/triangle_bvh.hpp"
#include "engine/physics/mesh_accel.hpp"
#include "engine/physics/ray_space.hpp"
#include "engine/scene/mesh.hpp"

namespace engine::physics {

struct MeshTree {
  bvh::TriangleBvh bvh;
};

MeshTree* buildMeshTree(Mesh& mesh, size_t usable, MeshAccel& accel) {
  auto* tree = new MeshTree;
  const MeshView v = mesh.view();
  // The indices count from the first vertex of the arrays the view is cut from.
  const Vec3* vertices = v.vertices.data() - v.base;
  if (usable * 3 == v.indices.size()) {
    tree->bvh = bvh::TriangleBvh(vertices, v.indices.data(), usable);
  } else {
    std::vector<uint32_t> kept;
    kept.reserve(usable * 3);
    for (size_t t = 0; t + 2 < v.indices.size(); t += 3)
      if (usableTriangle(v, t)) kept.insert(kept.end(), v.indices.begin() + t, v.indices.begin() + t + 3);
    tree->bvh = bvh::TriangleBvh(vertices, kept);
  }
  // The leaves hold their own corners: the mesh's vectors may move freely afterwards.
  accel.vertexData = nullptr;
  accel.indexData = nullptr;
  accel.lo = tree->bvh.lo();
  accel.hi = tree->bvh.hi();
  return tree;
}

void freeMeshTree(MeshTree* tree) { delete tree; }

bool castMeshLocal(const MeshTree& tree, const LocalRay& ray, float maxDistance, float& t, Vec3& localNormal) {
  bvh::TriangleHit hit;
  if (!tree.bvh.intersect({ray.origin[0], ray.origin[1], ray.origin[2]}, {ray.dir[0], ray.dir[1], ray.dir[2]},
                          maxDistance, hit))
    return false;
  t = hit.t;
  localNormal = hit.normal;
  return true;
}

void setThreadCount(int n) {
  // Trees are built on the calling thread; the count only matters to a threaded backend.
  if (n < 0) logWarning("physics: thread count " + std::to_string(n) + " ignored");
}

}  // namespace engine::physics
