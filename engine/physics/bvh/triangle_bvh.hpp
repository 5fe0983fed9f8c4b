// bvh/triangle_bvh: a BVH over one mesh's triangles, for the nearest hit and for any hit.
//
// The leaves keep their own copy of the corners in leaf order (36 bytes a triangle), so a
// walk reads nodes and corners from two dense arrays and never the mesh. The triangle test
// is watertight (a ray onto a shared edge or vertex hits one of the triangles around it,
// never slips between them) and two-sided; the normal reported is (b - a) x (c - a) by the
// mesh's winding, unnormalised, whichever side the ray came from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/physics/bvh/wide.hpp"

namespace engine::bvh {

struct Triangle {
  float v[9];  // corners a, b, c
};

struct TriangleHit {
  float t = 0;
  Vec3 normal;         // unnormalised face normal by winding
  uint32_t index = 0;  // the triangle's number in the build input
};

class TriangleBvh {
 public:
  TriangleBvh() = default;
  // Every third index starts a triangle; the caller has left out unusable ones.
  TriangleBvh(const Vec3* vertices, const std::vector<uint32_t>& indices);
  TriangleBvh(const Vec3* vertices, const uint32_t* indices, size_t triangleCount);

  bool empty() const { return nodes_.empty(); }
  size_t triangleCount() const { return tris_.size(); }
  Vec3 lo() const { return lo_; }
  Vec3 hi() const { return hi_; }
  // Bytes of the tree itself (nodes, corners, triangle numbers).
  size_t memoryBytes() const;

  // The nearest hit with 0 < t <= tMax along origin + t * dir (dir need not be unit).
  bool intersect(Vec3 origin, Vec3 dir, float tMax, TriangleHit& hit) const;
  // Whether any triangle is hit with 0 < t <= tMax; stops at the first one found.
  bool occluded(Vec3 origin, Vec3 dir, float tMax) const;

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  // The leaf-order number of the nearest triangle hit within tMax, which drops to its
  // distance (with any, of the first one found); kNone when none is.
  uint32_t find(Vec3 origin, Vec3 dir, float& tMax, bool any) const;

  std::vector<WideNode> nodes_;
  Vec3 lo_, hi_;
  std::vector<Triangle> tris_;  // leaf order
  std::vector<uint32_t> ids_;   // build-input number of each, in leaf order
};

}  // namespace engine::bvh
