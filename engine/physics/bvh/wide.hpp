// bvh/wide: the eight-wide form of a built tree, which the triangle BVH walks.
//
// A binary tree costs a cache miss per level on a large terrain; folding each node's
// descendants into one node of eight cuts the levels a ray walks down to a third. A node
// keeps its boxes axis by axis (four adjacent cache lines) and its children's references:
// another node, or a leaf's run of primitives. Slots past `used` are never taken.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/bvh/build.hpp"
#include "engine/physics/bvh/node.hpp"

namespace engine::bvh {

// Eight: a terrain walk fetches fewer, larger nodes, which the prefetcher streams in.
inline constexpr int kWidth = 8;

struct alignas(64) WideNode {
  float lo[3][kWidth] = {}, hi[3][kWidth] = {};  // [axis][child]
  uint32_t child[kWidth] = {};                   // node index, or first primitive of a leaf
  uint8_t count[kWidth] = {};                    // primitives of a leaf child; 0 for a node child
  uint8_t used = 0;                              // children in use, from slot 0
};

// The binary tree folded eight-wide; leaf runs keep their primitive order.
std::vector<WideNode> widen(const std::vector<Node>& binary);

// Deepest stack a walk over a widened tree of at most kMaxDepth levels needs.
inline constexpr int kWideStack = (kWidth - 1) * kMaxDepth + 1;

// Walks the tree nearest child first, keeping the others on a fixed stack with their entry
// distances so that a closer hit found meanwhile skips them; no ray allocates. Box exits
// are widened by a few ulps so that rounding never culls a box the ray touches.
// leaf(first, count, tMax) tests a leaf's primitives, may lower tMax to a hit's distance,
// and returns true to end the walk (any hit). The tree must not be empty.
template <class Leaf>
inline void walkWide(const WideNode* nodes, const RayBox& r, float& tMax, Leaf&& leaf) {
  struct Pending {
    uint32_t child;
    uint32_t count;  // 0: a node
    float t;
  };
  Pending stack[kWideStack];
  int sp = 0;
  uint32_t cur = 0, curCount = 0;
  for (;;) {
    if (curCount) {
      if (leaf(cur, curCount, tMax)) return;
    } else {
      const WideNode& n = nodes[cur];
      float t0[kWidth], t1[kWidth];
      for (int i = 0; i < kWidth; ++i) {
        const float x0 = (n.lo[0][i] - r.o[0]) * r.inv[0], x1 = (n.hi[0][i] - r.o[0]) * r.inv[0];
        const float y0 = (n.lo[1][i] - r.o[1]) * r.inv[1], y1 = (n.hi[1][i] - r.o[1]) * r.inv[1];
        const float z0 = (n.lo[2][i] - r.o[2]) * r.inv[2], z1 = (n.hi[2][i] - r.o[2]) * r.inv[2];
        t0[i] = std::max(std::max(std::min(x0, x1), std::min(y0, y1)), std::max(std::min(z0, z1), 0.0f));
        t1[i] = std::min(std::min(std::max(x0, x1), std::max(y0, y1)), std::max(z0, z1)) * 1.0000004f;
      }
      Pending hit[kWidth];
      int k = 0;
      for (int i = 0; i < n.used; ++i)
        if (t0[i] <= std::min(t1[i], tMax)) {
          // Insertion by entry distance, nearest first.
          int j = k++;
          for (; j > 0 && hit[j - 1].t > t0[i]; --j) hit[j] = hit[j - 1];
          hit[j] = {n.child[i], n.count[i], t0[i]};
        }
      if (k > 0) {
        for (int j = k - 1; j > 0; --j) stack[sp++] = hit[j];
        cur = hit[0].child;
        curCount = hit[0].count;
        continue;
      }
    }
    for (;;) {
      if (sp == 0) return;
      const Pending& p = stack[--sp];
      if (p.t <= tMax) {
        cur = p.child;
        curCount = p.count;
        break;
      }
    }
  }
}

}  // namespace engine::bvh
