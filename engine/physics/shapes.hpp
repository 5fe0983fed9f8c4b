// physics/shapes: exact ray tests against spheres and axis-aligned boxes.
//
// Pure functions on plain vectors, used by the sphere and box colliders after the ray is in
// the right space. A ray that starts inside (or on) a shape does not hit it: a collider is
// hit from outside only, so a camera inside a marker's sphere still sees past it.
#pragma once

#include "engine/math/vec.hpp"

namespace engine::physics {

// Ray origin + t * dir against a sphere; dir need not be unit, t is in its units.
// On a hit (t >= 0) sets t and returns true.
bool raySphere(Vec3 origin, Vec3 dir, Vec3 center, float radius, float& t);

struct BoxHit {
  float t = 0;
  Vec3 normal;  // outward unit normal of the face entered, in the box's space
};

// Ray origin + t * dir against the box [boxMin, boxMax] (slab test); dir need not be unit.
bool rayBox(Vec3 origin, Vec3 dir, Vec3 boxMin, Vec3 boxMax, BoxHit& hit);

}  // namespace engine::physics
