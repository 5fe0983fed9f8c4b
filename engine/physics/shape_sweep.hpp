// physics/shape_sweep: which of a scene's live spheres and boxes a ray segment may hit.
//
// The shapes of an edition are a few dozen to a few hundred markers, many of them large
// and overlapping, and a ray that ends on the ground meets almost none of them. They are
// kept as bounding spheres in a tree of four-wide nodes, each node tested in a handful of
// vector instructions: the ray's line passes within the sphere, the sphere is not wholly
// behind the origin or past the limit, and the origin is not inside a sphere collider
// (which its own test never hits). Every bound is widened beyond float rounding, so a
// shape whose exact test hits is always among the candidates; the exact test decides.
// Rebuilt whole after any change: a few hundred shapes take microseconds.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine::physics {

class ShapeSweep {
 public:
  // A shape to build from: a sphere collider (centre, world radius) or the bounding sphere
  // of a box; `solid` spheres drop out for origins inside them.
  struct Shape {
    Vec3 center;
    float radius = 0;
    bool solid = false;
  };

  // Shapes are named by their index in the list given.
  void build(const std::vector<Shape>& shapes);
  bool empty() const { return nodes_.empty(); }

  // Calls visit(context, shape, maxDistance) for each shape the segment [0, maxDistance]
  // of the ray (unit dir) may hit; visit may lower maxDistance, which prunes the rest.
  using Visit = void (*)(void* context, uint32_t shape, float& maxDistance);
  void sweep(Vec3 origin, Vec3 dir, float& maxDistance, Visit visit, void* context) const;

 private:
  // Four bounding spheres: of a shape (child < 0: shape ~child) or of a node's subtree.
  struct alignas(16) Node {
    float x[4], y[4], z[4];
    float reach[4];   // widened radius; -inf for an empty lane
    float reach2[4];  // its square
    float inner2[4];  // squared radius within which an origin lies inside (0: none)
    int32_t child[4];
  };
  int32_t buildNode(std::vector<uint32_t>::iterator first, std::vector<uint32_t>::iterator last,
                    const std::vector<Shape>& shapes, Vec3& center, float& radius);

  std::vector<Node> nodes_;  // the root first
  std::vector<uint32_t> order_;  // kept between builds
};

}  // namespace engine::physics
