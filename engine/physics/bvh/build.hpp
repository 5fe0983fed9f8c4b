// bvh/build: the binned surface-area-heuristic builder shared by the engine's BVHs.
//
// Takes one box per primitive and returns the flattened nodes (root first, siblings
// adjacent) and the primitive order the leaves index into. Each split tries 16 bins on
// all three axes of the centroids' box and keeps the cheapest by expected cost; ranges
// whose centroids coincide, and ranges deep enough to threaten the walk's stack, are split
// at the median instead.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/bvh/node.hpp"

namespace engine::bvh {

struct Box {
  float lo[3], hi[3];
};

struct BuildOptions {
  uint32_t maxLeaf = 4;       // most primitives in one leaf
  float traversalCost = 1.0f;  // a node visit's cost relative to one primitive test
};

struct Tree {
  std::vector<Node> nodes;
  std::vector<uint32_t> order;  // leaf runs index this; it holds primitive numbers
};

// An empty box list gives an empty tree. Boxes must be finite.
Tree build(const std::vector<Box>& boxes, const BuildOptions& options);

}  // namespace engine::bvh
