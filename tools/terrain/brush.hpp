// tools/terrain/brush: colours and seeded noise shared by the ground painter's parts.
//
// Everything here is a pure function of its arguments and one fixed seed, so a painting is
// the same bytes on every machine and every run.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace terrain {

struct Rgb {
  double r, g, b;
};
inline Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
inline Rgb scale(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline double smoothstep(double e0, double e1, double x) {
  double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

inline constexpr uint32_t kPaintSeed = 0x6d61u;

inline uint32_t hash(int32_t x, int32_t y, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
               (salt + kPaintSeed) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}
// 0..1, one value per integer lattice point.
inline double unit(int32_t x, int32_t y, uint32_t salt) {
  return static_cast<double>(hash(x, y, salt) & 0xffffff) / 16777215.0;
}

inline double valueNoise(double x, double z, uint32_t salt) {
  double fx = std::floor(x), fz = std::floor(z);
  auto ix = static_cast<int32_t>(fx), iz = static_cast<int32_t>(fz);
  double tx = x - fx, tz = z - fz;
  tx = tx * tx * (3 - 2 * tx);
  tz = tz * tz * (3 - 2 * tz);
  double a = unit(ix, iz, salt), b = unit(ix + 1, iz, salt), c = unit(ix, iz + 1, salt), d = unit(ix + 1, iz + 1, salt);
  return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz;
}
// -1..1, features of about `size` model units.
inline double fbm(double x, double z, double size, uint32_t salt) {
  double s = 0, amp = 0.5, f = 1 / size;
  for (int o = 0; o < 4; ++o, amp *= 0.5, f *= 2) s += amp * (valueNoise(x * f, z * f, salt + o) * 2 - 1);
  return s / 0.9375;
}

}  // namespace terrain
