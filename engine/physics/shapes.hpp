// physics/shapes: exact ray tests against spheres and axis-aligned boxes.
//
// Pure functions on plain vectors, used by the sphere and box colliders after the ray is in
// the right space. A ray that starts inside (or on) a shape does not hit it: a collider is
// hit from outside only, so a camera inside a marker's sphere still sees past it.
#pragma once

#include <cmath>

#include "engine/math/vec.hpp"

namespace engine::physics {

// Ray origin + t * dir against a sphere; dir need not be unit, t is in its units.
// On a hit (t >= 0) sets t and returns true.
bool raySphere(Vec3 origin, Vec3 dir, Vec3 center, float radius, float& t);

// True when float arithmetic alone shows that raySphere with a unit dir (|dir|^2 within
// 1e-6 of 1) finds no hit at or before maxDistance: the ray's line passes outside, it starts
// inside, or even the nearest point the hit could have lies past the limit. False leaves
// the answer to raySphere. The float line distance and distances along the ray stray from
// the exact ones by some 2.5e-6 of |origin - center|^2 and 2e-6 of the distances (rounding
// of the difference, the sums and squares, and dir's length); the margins are four times
// that, so whatever this turns away the exact test turns away too.
inline bool sphereRuledOut(Vec3 origin, Vec3 dir, Vec3 center, float radius, float maxDistance) {
  constexpr float kShare = 1e-5f, kFloor = 1e-6f;
  const Vec3 oc = origin - center;
  const float b = Vec3::dot(oc, dir), cc = Vec3::dot(oc, oc), r2 = radius * radius;
  const float line2 = cc - b * b, err = kShare * (cc + r2) + kFloor;
  if (!(line2 <= r2 + err)) return line2 > r2 + err;  // NaN from huge values: the exact test
  if (cc < r2 * (1 - 1e-4f) - kFloor) return true;
  // At least half the chord's widest bound short of the line's nearest point to the centre.
  const float chord2 = r2 - line2;
  const float half = std::sqrt((chord2 > 0 ? chord2 : 0.0f) + err);
  return -b - half - (kShare * (std::fabs(b) + half + std::fabs(radius)) + kFloor) > maxDistance;
}

struct BoxHit {
  float t = 0;
  Vec3 normal;  // outward unit normal of the face entered, in the box's space
};

// Ray origin + t * dir against the box [boxMin, boxMax] (slab test); dir need not be unit.
bool rayBox(Vec3 origin, Vec3 dir, Vec3 boxMin, Vec3 boxMax, BoxHit& hit);

}  // namespace engine::physics
