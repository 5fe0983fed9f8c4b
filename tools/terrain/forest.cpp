#include "tools/terrain/forest.hpp"

#include <algorithm>
#include <cmath>

namespace terrain {

namespace {

constexpr double kCellTexels = 4.2;    // one tree at most in a cell of this many texels
constexpr double kStandShare = 0.03;   // a stand is about this share of the map's width across
constexpr double kRaggedShare = 0.07;  // how far the tree line wanders, share of the height range
constexpr double kBogSlopeDeg = 2.5;   // bogs only on ground flatter than this

// Stand ages: the share of ground their crowns cover and the trees' size.
struct Age {
  double cover, size, weight;
};
constexpr Age kAges[] = {
    {0.95, 1.00, 0.30},  // old, closed and dark
    {0.88, 0.80, 0.30},  // mature
    {0.78, 0.55, 0.18},  // young
    {0.85, 0.35, 0.10},  // thicket of saplings
    {0.55, 0.75, 0.08},  // thinned
    {0.06, 0.40, 0.04},  // clearing
};

const Age& ageOf(uint32_t h) {
  double u = (h & 0xffff) / 65535.0, sum = 0;
  for (const Age& a : kAges)
    if (u <= (sum += a.weight)) return a;
  return kAges[0];
}

// The stand a point belongs to: the nearest of jittered stand centres, its border bent by
// noise and blended with the neighbouring stand's over a short way, so stands meet without a
// hard seam.
Age standOf(P2 p, double size) {
  double wx = p.x / size + 0.45 * fbm(p.x, p.z, size * 0.8, 70), wz = p.z / size + 0.45 * fbm(p.x, p.z, size * 0.8, 71);
  auto ci = static_cast<int32_t>(std::floor(wx)), cj = static_cast<int32_t>(std::floor(wz));
  double first = 1e300, second = 1e300;
  uint32_t id = 0, next = 0;
  for (int32_t j = cj - 1; j <= cj + 1; ++j)
    for (int32_t i = ci - 1; i <= ci + 1; ++i) {
      double dx = i + unit(i, j, 72) - wx, dz = j + unit(i, j, 73) - wz, d = std::hypot(dx, dz);
      if (d < first) {
        second = first, next = id;
        first = d, id = hash(i, j, 74);
      } else if (d < second) {
        second = d, next = hash(i, j, 74);
      }
    }
  const Age &a = ageOf(id), &b = ageOf(next);
  double w = 0.5 - 0.5 * smoothstep(0, 0.2, second - first);
  return {a.cover + (b.cover - a.cover) * w, a.size + (b.size - a.size) * w, a.weight};
}

}  // namespace

Stand standAt(const Ground& g, const Place& place, P2 p) {
  double span = g.x1 - g.x0;
  double hgt = g.at(p.x, p.z);
  P2 gr = g.gradient(p.x, p.z);
  double slope = std::atan(std::hypot(gr.x, gr.z)) * 57.29578;
  double share = (hgt - g.low) / std::max(g.high - g.low, 1e-9);
  Age age = standOf(p, span * kStandShare);
  Stand s{age.cover, age.size, false};
  s.cover = std::clamp(s.cover + 0.12 * fbm(p.x, p.z, span * 0.012, 75), 0.0, 1.0);
  // A ragged tree line: it wanders with the ground's noise at two scales, the forest thins
  // below it and above it stand only scattered trees, smaller the higher they grow.
  double alt = share + kRaggedShare * fbm(p.x, p.z, span * 0.04, 76) + 0.03 * fbm(p.x, p.z, span * 0.008, 77);
  double below = smoothstep(place.treeLine + 0.04, place.treeLine - 0.10, alt);
  double scattered = 0.16 * smoothstep(place.treeLine + 0.10, place.treeLine, alt);
  s.cover = std::max(s.cover * below, scattered * (0.5 + 0.5 * unit(static_cast<int32_t>(p.x / 40),
                                                                       static_cast<int32_t>(p.z / 40), 78)));
  s.size *= 0.35 + 0.65 * below;
  // Bogs: open flats of the lowland where a broad noise dips, a few stunted pines on them.
  if (slope < kBogSlopeDeg && share < place.treeLine * 0.6 && fbm(p.x, p.z, span * 0.025, 79) > 0.28) {
    s = {0.03, 0.25, true};
  }
  return s;
}

Forest::Forest(const Ground& g, const Place& place, int width, int height)
    : cols_(static_cast<int>(std::ceil(width / kCellTexels))), rows_(static_cast<int>(std::ceil(height / kCellTexels))) {
  double m = std::max(std::hypot(place.sun.x, place.sun.z), 1e-9);
  sunX_ = place.sun.x / m;
  sunZ_ = place.sun.z / m;
  trees_.resize(static_cast<size_t>(cols_) * rows_);
  for (int cj = 0; cj < rows_; ++cj)
    for (int ci = 0; ci < cols_; ++ci) {
      Tree& t = trees_[static_cast<size_t>(cj) * cols_ + ci];
      t.x = static_cast<float>((ci + 0.15 + 0.7 * unit(ci, cj, 80)) * kCellTexels);
      t.z = static_cast<float>((cj + 0.15 + 0.7 * unit(ci, cj, 81)) * kCellTexels);
      P2 p{g.x0 + (g.x1 - g.x0) * t.x / (width - 1), g.z0 + (g.z1 - g.z0) * t.z / (height - 1)};
      Stand s = standAt(g, place, p);
      if (unit(ci, cj, 82) >= s.cover) continue;
      t.r = static_cast<float>(kCellTexels * (0.36 + 0.36 * s.size) * (0.8 + 0.4 * unit(ci, cj, 83)));
      t.snow = static_cast<float>(unit(ci, cj, 84));
    }
}

Rgb Forest::over(int i, int j, Rgb snow) const {
  // Dark spruce under a little snow, its sunlit side whiter; the snow in a crown's shadow blue.
  const Rgb spruce{0.07, 0.13, 0.10}, snowy{0.36, 0.42, 0.44}, shadow{0.55, 0.62, 0.74};
  int ci = static_cast<int>(i / kCellTexels), cj = static_cast<int>(j / kCellTexels);
  double crown = 0, dim = 0;
  const Tree* top = nullptr;
  double tx = 0, tz = 0;
  for (int b = std::max(0, cj - 2); b <= std::min(rows_ - 1, cj + 2); ++b)
    for (int a = std::max(0, ci - 2); a <= std::min(cols_ - 1, ci + 2); ++a) {
      const Tree& t = trees_[static_cast<size_t>(b) * cols_ + a];
      if (t.r <= 0) continue;
      double dx = i + 0.5 - t.x, dz = j + 0.5 - t.z;
      double in = 1 - std::hypot(dx, dz) / t.r;
      if (in > crown) crown = in, top = &t, tx = dx / t.r, tz = dz / t.r;
      // The shadow falls away from the sun, as long as the tree is wide.
      double sx = dx + sunX_ * t.r * 1.1, sz = dz + sunZ_ * t.r * 1.1;
      dim = std::max(dim, 1 - std::hypot(sx, sz) / (t.r * 1.05));
    }
  Rgb c = dim > 0 ? mix(snow, shadow, std::min(1.0, dim * 3) * 0.55) : snow;
  if (!top) return c;
  // A crown's rim blends into the snow; its sun side carries the snow, the rest stays dark.
  double lit = std::clamp(tx * sunX_ + tz * sunZ_, 0.0, 1.0);
  Rgb tree = mix(spruce, snowy, 0.25 * top->snow + 0.6 * lit);
  return mix(c, tree, std::min(1.0, crown * 4));
}

}  // namespace terrain
