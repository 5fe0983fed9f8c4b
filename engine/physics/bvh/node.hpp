// bvh/node: the binary node the builder makes, and the ray's part of the box test.
//
// Nodes are 32 bytes: a box and either the index of the first of two adjacent children or
// a run of primitives. Rays walk the eight-wide form of the tree (wide.hpp).
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/vec.hpp"

namespace engine::bvh {

struct Node {
  float lo[3];
  uint32_t first;  // inner: the left child (the right one follows it); leaf: first primitive
  float hi[3];
  uint32_t count;  // primitives in a leaf; 0 for an inner node
};
static_assert(sizeof(Node) == 32);

// Deepest tree the builder makes, so the walk's stack never overflows.
inline constexpr int kMaxDepth = 64;

// The ray's per-cast part of the slab test.
struct RayBox {
  float o[3], inv[3];
  RayBox(Vec3 origin, Vec3 dir) : o{origin.x, origin.y, origin.z} {
    for (int i = 0; i < 3; ++i) {
      // A zero component would give 0 * inf = NaN on a box face; a huge finite inverse
      // keeps the slab test exact for rays along an axis.
      const float d = dir[i];
      inv[i] = 1.0f / (std::fabs(d) < 1e-30f ? std::copysign(1e-30f, d) : d);
    }
  }
};

}  // namespace engine::bvh
