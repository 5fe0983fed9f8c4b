// bvh/watertight: the watertight two-sided ray/triangle test.
//
// The ray is sheared once so that it runs along +z through the origin; each triangle is
// then tested by the signs of three 2D edge functions. Corners shared by two triangles are
// transformed identically, so an edge function is the same number (with opposite sign)
// for both and a ray cannot pass between them; zeros are recomputed in double.
#pragma once

#include <cmath>
#include <utility>

#include "engine/math/vec.hpp"

namespace engine::bvh {

struct ShearedRay {
  float o[3];
  int kx, ky, kz;
  float sx, sy, sz;
  ShearedRay(Vec3 origin, Vec3 dir) : o{origin.x, origin.y, origin.z} {
    const float ax = std::fabs(dir.x), ay = std::fabs(dir.y), az = std::fabs(dir.z);
    kz = ax > ay ? (ax > az ? 0 : 2) : (ay > az ? 1 : 2);
    kx = kz == 2 ? 0 : kz + 1;
    ky = kx == 2 ? 0 : kx + 1;
    if (dir[kz] < 0) std::swap(kx, ky);  // keeps the edge functions' orientation
    sx = dir[kx] / dir[kz];
    sy = dir[ky] / dir[kz];
    sz = 1.0f / dir[kz];
  }
};

// Hit distance t in (0, tMax] of the triangle with corners v[0..8]; false when missed.
// Inlined into the leaf loops: most tests end at the first two edge functions.
[[gnu::always_inline]] inline bool hitTriangle(const ShearedRay& r, const float* v, float tMax, float& t) {
  const float ax = v[r.kx] - r.o[r.kx], ay = v[r.ky] - r.o[r.ky], az = v[r.kz] - r.o[r.kz];
  const float bx = v[3 + r.kx] - r.o[r.kx], by = v[3 + r.ky] - r.o[r.ky], bz = v[3 + r.kz] - r.o[r.kz];
  const float cx = v[6 + r.kx] - r.o[r.kx], cy = v[6 + r.ky] - r.o[r.ky], cz = v[6 + r.kz] - r.o[r.kz];
  const float Ax = ax - r.sx * az, Ay = ay - r.sy * az;
  const float Bx = bx - r.sx * bz, By = by - r.sy * bz;
  const float Cx = cx - r.sx * cz, Cy = cy - r.sy * cz;
  float U = Cx * By - Cy * Bx, V = Ax * Cy - Ay * Cx;
  if ((U < 0 && V > 0) || (U > 0 && V < 0)) return false;
  float W = Bx * Ay - By * Ax;
  if (U == 0 || V == 0 || W == 0) {
    U = static_cast<float>(double(Cx) * By - double(Cy) * Bx);
    V = static_cast<float>(double(Ax) * Cy - double(Ay) * Cx);
    W = static_cast<float>(double(Bx) * Ay - double(By) * Ax);
  }
  if ((U < 0 || V < 0 || W < 0) && (U > 0 || V > 0 || W > 0)) return false;
  const float det = U + V + W;
  if (det == 0) return false;
  const float T = U * (r.sz * az) + V * (r.sz * bz) + W * (r.sz * cz);
  const float d = T / det;
  if (!(d > 0 && d <= tMax)) return false;
  t = d;
  return true;
}

}  // namespace engine::bvh
