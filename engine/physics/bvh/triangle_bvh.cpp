/*
 * Builds the tree over a mesh's triangles and answers nearest-hit and any-hit rays from it. The
 * constructor boxes the triangles, has the binary builder order them, folds the nodes eight-wide
 * and copies the corners into leaf order, so that one leaf run indexes both tris_ and ids_. Both
 * queries go through find and differ there only in whether the first hit ends the walk.
 */
#include "engine/physics/bvh/triangle_bvh.hpp"

#include <algorithm>

#include "engine/physics/bvh/build.hpp"
#include "engine/physics/bvh/watertight.hpp"

namespace engine::bvh {
namespace {

// Up to eight triangles a leaf; a node visit (eight boxes) costs about two triangle tests.
constexpr BuildOptions kTriangleBuild{8, 2.0f};
static_assert(kTriangleBuild.maxLeaf <= 255, "a wide node counts a leaf in a byte");

Vec3 faceNormal(const Triangle& tri) {
  const float* v = tri.v;
  const Vec3 a{v[0], v[1], v[2]}, b{v[3], v[4], v[5]}, c{v[6], v[7], v[8]};
  return Vec3::cross(b - a, c - a);
}

}  // namespace

TriangleBvh::TriangleBvh(const Vec3* vertices, const std::vector<uint32_t>& indices)
    : TriangleBvh(vertices, indices.data(), indices.size() / 3) {}

TriangleBvh::TriangleBvh(const Vec3* vertices, const uint32_t* indices, size_t triangleCount) {
  std::vector<Box> boxes(triangleCount);
  for (size_t i = 0; i < triangleCount; ++i) {
    const Vec3 &a = vertices[indices[3 * i]], &b = vertices[indices[3 * i + 1]], &c = vertices[indices[3 * i + 2]];
    boxes[i] = {{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::min({a.z, b.z, c.z})},
                {std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}), std::max({a.z, b.z, c.z})}};
  }
  Tree tree = build(boxes, kTriangleBuild);
  boxes = {};
  if (!tree.nodes.empty()) {
    const Node& root = tree.nodes[0];
    lo_ = {root.lo[0], root.lo[1], root.lo[2]};
    hi_ = {root.hi[0], root.hi[1], root.hi[2]};
  }
  nodes_ = widen(tree.nodes);
  tree.nodes = {};
  ids_ = std::move(tree.order);
  tris_.resize(ids_.size());
  for (size_t k = 0; k < ids_.size(); ++k) {
    // ids_[k] counts triangles, so with ids_[k] = 5 the corners come from indices 15, 16 and 17;
    // widening to size_t first keeps the product from wrapping at 32 bits.
    const uint32_t* tri = indices + 3 * size_t(ids_[k]);
    for (int c = 0; c < 3; ++c) {
      const Vec3& p = vertices[tri[c]];
      tris_[k].v[3 * c] = p.x;
      tris_[k].v[3 * c + 1] = p.y;
      tris_[k].v[3 * c + 2] = p.z;
    }
  }
}

size_t TriangleBvh::memoryBytes() const {
  return nodes_.capacity() * sizeof(WideNode) + tris_.capacity() * sizeof(Triangle) + ids_.capacity() * sizeof(uint32_t);
}

uint32_t TriangleBvh::find(Vec3 origin, Vec3 dir, float& tMax, bool any) const {
  // The negated comparison also turns away a NaN limit.
  if (nodes_.empty() || !(tMax > 0)) return kNone;
  const RayBox box(origin, dir);
  const ShearedRay ray(origin, dir);
  const Triangle* tris = tris_.data();
  uint32_t best = kNone;
  walkWide(nodes_.data(), box, tMax, [&](uint32_t first, uint32_t count, float& tMaxNow) {
    // tMaxNow is both limit and result: a hit lowers it, so what is tested later must be at least
    // as near, and in a nearest-hit walk the triangle tested last wins at equal distance.
    for (uint32_t k = first; k < first + count; ++k)
      if (hitTriangle(ray, tris[k].v, tMaxNow, tMaxNow)) {
        best = k;
        if (any) return true;
      }
    return false;
  });
  return best;
}

bool TriangleBvh::intersect(Vec3 origin, Vec3 dir, float tMax, TriangleHit& hit) const {
  // tMax is this call's own copy, and find leaves the hit's distance in it.
  const uint32_t k = find(origin, dir, tMax, false);
  if (k == kNone) return false;
  hit.t = tMax;
  hit.normal = faceNormal(tris_[k]);
  hit.index = ids_[k];
  return true;
}

bool TriangleBvh::occluded(Vec3 origin, Vec3 dir, float tMax) const { return find(origin, dir, tMax, true) != kNone; }

}  // namespace engine::bvh
