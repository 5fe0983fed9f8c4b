// render/frustum: view-frustum test for boxes, so tiles off screen cost nothing.
#pragma once

#include "engine/math/mat4.hpp"
#include "engine/math/vec.hpp"

namespace shell::render {

struct Frustum {
  engine::Vec4 planes[6];  // ax + by + cz + d >= 0 inside

  // From a world -> clip matrix (GL clip space, z in -w..w).
  static Frustum fromMatrix(const engine::Mat4& viewProj);
  // Whether the box (local bounds under toWorld) may be visible; conservative.
  bool intersects(engine::Vec3 localMin, engine::Vec3 localMax, const engine::Mat4& toWorld) const;
};

}  // namespace shell::render
