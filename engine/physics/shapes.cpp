#include "engine/physics/shapes.hpp"

#include <cmath>
#include <utility>

namespace engine::physics {

bool raySphere(Vec3 origin, Vec3 dir, Vec3 center, float radius, float& t) {
  // Doubles: terrain scenes cast 90000 units, where b*b - c cancels badly in float.
  const double ox = double(origin.x) - center.x, oy = double(origin.y) - center.y,
               oz = double(origin.z) - center.z;
  const double a = double(dir.x) * dir.x + double(dir.y) * dir.y + double(dir.z) * dir.z;
  if (!(a > 0)) return false;
  const double r = std::fabs(double(radius));
  const double b = (ox * dir.x + oy * dir.y + oz * dir.z) / a;
  const double c = (ox * ox + oy * oy + oz * oz - r * r) / a;
  if (!(c > 0)) return false;  // inside or on the surface (also NaN input)
  if (b >= 0) return false;    // outside and moving away
  const double disc = b * b - c;
  if (disc < 0) return false;
  // The nearer root, in the form that does not cancel for distant spheres.
  const double q = -b + std::sqrt(disc);
  const double root = c / q;
  t = static_cast<float>(root);
  return std::isfinite(t);
}

bool rayBox(Vec3 origin, Vec3 dir, Vec3 boxMin, Vec3 boxMax, BoxHit& hit) {
  float tEnter = -INFINITY, tExit = INFINITY;
  int enterAxis = -1;
  float enterSign = 0;
  for (int i = 0; i < 3; ++i) {
    const float lo = std::fmin(boxMin[i], boxMax[i]), hi = std::fmax(boxMin[i], boxMax[i]);
    const float o = origin[i], d = dir[i];
    if (d == 0) {
      if (o < lo || o > hi) return false;  // parallel to this slab and outside it
      continue;
    }
    float t0 = (lo - o) / d, t1 = (hi - o) / d;
    float sign = -1;  // entering through the low face means the normal points to -axis
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1;
    }
    if (t0 > tEnter) {
      tEnter = t0;
      enterAxis = i;
      enterSign = sign;
    }
    if (t1 < tExit) tExit = t1;
    if (!(tEnter <= tExit)) return false;  // also rejects NaN
  }
  if (enterAxis < 0 || !(tEnter > 0)) return false;  // zero direction, or origin inside
  hit.t = tEnter;
  hit.normal = Vec3{};
  hit.normal[enterAxis] = enterSign;
  return true;
}

}  // namespace engine::physics
