// physics/ray_space: moving rays and normals between world and a collider's local space.
//
// A world ray (unit direction) becomes origin' = M*o, dir' = M*d in local space without
// renormalising dir', so the ray parameter stays the world distance under any scale.
#pragma once

#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/math/mat4.hpp"
#include "engine/math/vec.hpp"
#include "engine/physics/raycast.hpp"

namespace engine::physics {

// Unit direction of the ray, or false when the ray is unusable (zero or non-finite
// direction, non-finite origin): such rays come from degenerate camera maths and hit nothing.
inline bool unitDirection(const Ray& ray, Vec3& dir) {
  const float len2 = ray.direction.sqrMagnitude();
  // A coordinate times zero is NaN exactly when it is infinite or NaN: one test for all three.
  const float originZero = ray.origin.x * 0.0f + ray.origin.y * 0.0f + ray.origin.z * 0.0f;
  if (!(len2 > 0 && len2 <= std::numeric_limits<float>::max() && originZero == 0)) return false;
  // Most rays come from Ray's constructor already unit; skip the sqrt then.
  dir = std::fabs(len2 - 1) < 1e-6f ? ray.direction : ray.direction / std::sqrt(len2);
  return true;
}

// Affine point and vector transforms, inline here because they sit on the per-ray path.
inline Vec3 transformPoint(const Mat4& m, Vec3 p) {
  return {m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12],
          m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
          m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14]};
}
inline Vec3 transformVector(const Mat4& m, Vec3 v) {
  return {m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z,
          m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z,
          m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z};
}

// A world ray taken into a mesh's space, laid out as the trees read it: the origin with a
// zero start distance, the unnormalised direction with a zero time.
struct alignas(16) LocalRay {
  float origin[4];
  float dir[4];
};

// The same sums as transformPoint and transformVector, lane by lane and in the same order,
// so the local ray is bit for bit the one they give.
inline void toLocalRay(const Mat4& m, Vec3 o, Vec3 d, LocalRay& r) {
#if defined(__SSE2__)
  const __m128 c0 = _mm_loadu_ps(m.m), c1 = _mm_loadu_ps(m.m + 4), c2 = _mm_loadu_ps(m.m + 8),
               c3 = _mm_loadu_ps(m.m + 12);
  const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
  const __m128 p = _mm_add_ps(
      _mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(o.x)), _mm_mul_ps(c1, _mm_set1_ps(o.y))),
                 _mm_mul_ps(c2, _mm_set1_ps(o.z))),
      c3);
  const __m128 v = _mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(d.x)), _mm_mul_ps(c1, _mm_set1_ps(d.y))),
                              _mm_mul_ps(c2, _mm_set1_ps(d.z)));
  _mm_store_ps(r.origin, _mm_and_ps(p, xyz));
  _mm_store_ps(r.dir, _mm_and_ps(v, xyz));
#else
  const Vec3 p = transformPoint(m, o), v = transformVector(m, d);
  r.origin[0] = p.x, r.origin[1] = p.y, r.origin[2] = p.z, r.origin[3] = 0;
  r.dir[0] = v.x, r.dir[1] = v.y, r.dir[2] = v.z, r.dir[3] = 0;
#endif
}

// A local-space normal to world space: the inverse transpose of localToWorld.
inline Vec3 normalToWorld(const Mat4& worldToLocal, Vec3 n) {
  const float* m = worldToLocal.m;  // column-major: column i holds m[4i..4i+2]
  const Vec3 w{m[0] * n.x + m[1] * n.y + m[2] * n.z, m[4] * n.x + m[5] * n.y + m[6] * n.z,
               m[8] * n.x + m[9] * n.y + m[10] * n.z};
  const float len2 = w.sqrMagnitude();
  if (!(len2 > 0)) return Vec3{};
  const float inv = 1.0f / std::sqrt(len2);
  return {w.x * inv, w.y * inv, w.z * inv};
}

// No hit counts beyond maxDistance; NaN or negative limits hit nothing.
inline bool withinLimit(float t, float maxDistance) { return t >= 0 && t <= maxDistance; }

}  // namespace engine::physics
