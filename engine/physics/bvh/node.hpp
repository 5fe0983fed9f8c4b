// bvh/node: the flattened node of the engine's own BVHs and the walk down them.
//
// Nodes are 32 bytes: a box and either the index of the first of two adjacent children or
// a run of primitives. The walk visits the nearer child first and keeps the farther one on
// a small fixed stack with its entry distance, so that a closer hit found meanwhile skips
// it; no ray allocates. A mesh's triangles are walked in the eight-wide form of wide.hpp.
#pragma once

#include <algorithm>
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

// Entry distance of the ray into the node's box if it meets it within [0, tMax]. The exit
// distance is widened by a few ulps so that rounding never culls a box the ray touches.
inline bool hitBox(const Node& n, const RayBox& r, float tMax, float& tEnter) {
  const float x0 = (n.lo[0] - r.o[0]) * r.inv[0], x1 = (n.hi[0] - r.o[0]) * r.inv[0];
  const float y0 = (n.lo[1] - r.o[1]) * r.inv[1], y1 = (n.hi[1] - r.o[1]) * r.inv[1];
  const float z0 = (n.lo[2] - r.o[2]) * r.inv[2], z1 = (n.hi[2] - r.o[2]) * r.inv[2];
  const float t0 = std::max(std::max(std::min(x0, x1), std::min(y0, y1)), std::max(std::min(z0, z1), 0.0f));
  const float t1 = std::min(std::min(std::max(x0, x1), std::max(y0, y1)), std::max(z0, z1)) * 1.0000004f;
  tEnter = t0;
  return t0 <= std::min(t1, tMax);
}

// Walks the tree nearest child first. leaf(first, count, tMax) tests a leaf's primitives,
// may lower tMax to a hit's distance, and returns true to end the walk (any hit).
template <class Leaf>
inline void walk(const Node* nodes, const RayBox& r, float& tMax, Leaf&& leaf) {
  struct Pending {
    uint32_t node;
    float t;
  };
  Pending stack[kMaxDepth];
  int sp = 0;
  float t = 0;
  if (!hitBox(nodes[0], r, tMax, t)) return;
  uint32_t cur = 0;
  for (;;) {
    const Node& n = nodes[cur];
    if (n.count) {
      if (leaf(n.first, n.count, tMax)) return;
    } else {
      float ta = 0, tb = 0;
      const bool ha = hitBox(nodes[n.first], r, tMax, ta);
      const bool hb = hitBox(nodes[n.first + 1], r, tMax, tb);
      if (ha && hb) {
        uint32_t near = n.first, far = n.first + 1;
        if (tb < ta) {
          std::swap(near, far);
          std::swap(ta, tb);
        }
        stack[sp++] = {far, tb};
        cur = near;
        continue;
      }
      if (ha || hb) {
        cur = ha ? n.first : n.first + 1;
        continue;
      }
    }
    for (;;) {
      if (sp == 0) return;
      const Pending& p = stack[--sp];
      if (p.t <= tMax) {
        cur = p.node;
        break;
      }
    }
  }
}

}  // namespace engine::bvh
