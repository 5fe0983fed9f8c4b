// physics/ray_space: moving rays and normals between world and a collider's local space.
//
// A world ray (unit direction) becomes origin' = M*o, dir' = M*d in local space without
// renormalising dir', so the ray parameter stays the world distance under any scale.
#pragma once

#include <cmath>

#include "engine/math/mat4.hpp"
#include "engine/math/vec.hpp"
#include "engine/physics/raycast.hpp"

namespace engine::physics {

// Unit direction of the ray, or false when it has none (zero or non-finite).
inline bool unitDirection(const Ray& ray, Vec3& dir) {
  const float len2 = ray.direction.sqrMagnitude();
  if (!(len2 > 0) || !std::isfinite(len2)) return false;
  // Most rays come from Ray's constructor already unit; skip the sqrt then.
  dir = std::fabs(len2 - 1) < 1e-6f ? ray.direction : ray.direction / std::sqrt(len2);
  return true;
}

// A local-space normal to world space: the inverse transpose of localToWorld.
inline Vec3 normalToWorld(const Mat4& worldToLocal, Vec3 n) {
  const Vec3 w{worldToLocal.at(0, 0) * n.x + worldToLocal.at(1, 0) * n.y + worldToLocal.at(2, 0) * n.z,
               worldToLocal.at(0, 1) * n.x + worldToLocal.at(1, 1) * n.y + worldToLocal.at(2, 1) * n.z,
               worldToLocal.at(0, 2) * n.x + worldToLocal.at(1, 2) * n.y + worldToLocal.at(2, 2) * n.z};
  const float len = w.magnitude();
  return len > 0 ? w / len : Vec3{};
}

// No hit counts beyond maxDistance; NaN or negative limits hit nothing.
inline bool withinLimit(float t, float maxDistance) { return t >= 0 && t <= maxDistance; }

}  // namespace engine::physics
