#include "tools/terrain/landcover.hpp"

#include "tools/terrain/brush.hpp"
#include "tools/terrain/forest.hpp"
#include "tools/terrain/water.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

namespace terrain {

namespace {

double segmentDistance(P2 p, P2 a, P2 b) {
  double dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
  double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0, 1.0) : 0;
  return std::hypot(p.x - a.x - t * dx, p.z - a.z - t * dz);
}

const Rgb kDifficulty[] = {{0.15, 0.62, 0.25}, {0.12, 0.38, 0.85}, {0.86, 0.14, 0.14}, {0.08, 0.08, 0.10}};

// Texel grid of one painting: centre positions in model units, and stamping of
// polylines.
class Canvas {
 public:
  Canvas(const Ground& g, int w, int h) : g_(g), w_(w), h_(h), px(static_cast<size_t>(w) * h), dist_(px.size(), 1e30) {}
  P2 pos(int i, int j) const {
    return {g_.x0 + (g_.x1 - g_.x0) * i / (w_ - 1), g_.z0 + (g_.z1 - g_.z0) * j / (h_ - 1)};
  }
  double texel() const { return (g_.x1 - g_.x0) / (w_ - 1); }
  // Calls fn(texel, distance) once for every texel within reach of the path.
  void stamp(const std::vector<P2>& path, double reach, const std::function<void(Rgb&, double, P2)>& fn) {
    touched_.clear();
    for (size_t k = 0; k + 1 < path.size() || (path.size() == 1 && k == 0); ++k) {
      P2 a = path[k], b = path.size() == 1 ? path[k] : path[k + 1];
      int i0 = col(std::min(a.x, b.x) - reach), i1 = col(std::max(a.x, b.x) + reach);
      int j0 = row(std::min(a.z, b.z) - reach), j1 = row(std::max(a.z, b.z) + reach);
      for (int j = std::max(j0, 0); j <= std::min(j1, h_ - 1); ++j)
        for (int i = std::max(i0, 0); i <= std::min(i1, w_ - 1); ++i) {
          size_t idx = static_cast<size_t>(j) * w_ + i;
          double d = segmentDistance(pos(i, j), a, b);
          if (d > reach) continue;
          if (dist_[idx] > 1e29) touched_.push_back(idx);
          dist_[idx] = std::min(dist_[idx], d);
        }
    }
    for (size_t idx : touched_) {
      fn(px[idx], dist_[idx], pos(static_cast<int>(idx % w_), static_cast<int>(idx / w_)));
      dist_[idx] = 1e30;
    }
  }
  // Calls fn(texel, rel, half, p) once for every texel of a band along the path whose half
  // width is half[k] at point k: rel is the distance over the half width there (1 at the edge),
  // reaching out to rel = reach.
  void stampBand(const std::vector<P2>& path, const std::vector<double>& half, double reach,
                 const std::function<void(Rgb&, double, double, P2)>& fn) {
    touched_.clear();
    halfAt_.resize(dist_.size());
    for (size_t k = 0; k + 1 < path.size(); ++k) {
      P2 a = path[k], b = path[k + 1];
      double out = std::max(half[k], half[k + 1]) * reach;
      int i0 = col(std::min(a.x, b.x) - out), i1 = col(std::max(a.x, b.x) + out);
      int j0 = row(std::min(a.z, b.z) - out), j1 = row(std::max(a.z, b.z) + out);
      double dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
      for (int j = std::max(j0, 0); j <= std::min(j1, h_ - 1); ++j)
        for (int i = std::max(i0, 0); i <= std::min(i1, w_ - 1); ++i) {
          size_t idx = static_cast<size_t>(j) * w_ + i;
          P2 p = pos(i, j);
          double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0, 1.0) : 0;
          double hw = half[k] + (half[k + 1] - half[k]) * t;
          double rel = std::hypot(p.x - a.x - t * dx, p.z - a.z - t * dz) / hw;
          if (rel > reach) continue;
          if (dist_[idx] > 1e29) touched_.push_back(idx);
          if (rel < dist_[idx]) dist_[idx] = rel, halfAt_[idx] = hw;
        }
    }
    for (size_t idx : touched_) {
      fn(px[idx], dist_[idx], halfAt_[idx], pos(static_cast<int>(idx % w_), static_cast<int>(idx / w_)));
      dist_[idx] = 1e30;
    }
  }
  std::vector<Rgb>& pixels() { return px; }

 private:
  int col(double x) const { return static_cast<int>(std::floor((x - g_.x0) / (g_.x1 - g_.x0) * (w_ - 1))); }
  int row(double z) const { return static_cast<int>(std::floor((z - g_.z0) / (g_.z1 - g_.z0) * (h_ - 1))); }
  const Ground& g_;
  int w_, h_;

 public:
  std::vector<Rgb> px;

 private:
  std::vector<double> dist_, halfAt_;
  std::vector<size_t> touched_;
};

// What the ground is like at a point: height, slope in degrees, share of the height range, map width.
struct Spot {
  double hgt, slope, share, span;
};
Spot spotAt(const Ground& g, P2 p) {
  double hgt = g.at(p.x, p.z);
  P2 gr = g.gradient(p.x, p.z);
  return {hgt, std::atan(std::hypot(gr.x, gr.z)) * 57.29578, (hgt - g.low) / std::max(g.high - g.low, 1e-9),
          g.x1 - g.x0};
}

const Rgb kSummerRoad{kSummerRoadRgb[0] / 255.0, kSummerRoadRgb[1] / 255.0, kSummerRoadRgb[2] / 255.0};

constexpr double kShoreWidth = 0.012;  // in lakeness units

}  // namespace

double lakeness(const Ground& g, const Place& place, P2 p) {
  auto [hgt, slope, share, span] = spotAt(g, p);
  (void)share;
  double depth = (place.waterLevel - hgt) / std::max(place.waterLevel - g.low, 1e-9);
  // Lowland below the water line holds lakes only where a basin of the noise lies: a wide
  // flat plain then reads as forest with lakes in it rather than one pale sheet.
  double basin = fbm(p.x, p.z, span * 0.09, 50) + 0.45 * depth - 0.12;
  double lake = std::min({depth * 2, basin, (6 - slope) / 12});
  // A planned lake: a bay-ragged round whose shore band matches the basins'.
  for (const Site& l : place.lakes) {
    double d = std::hypot(p.x - l.centre.x, p.z - l.centre.z);
    if (d > l.radius * 1.6) continue;
    double rim = l.radius * (1 + 0.3 * fbm(p.x, p.z, l.radius * 0.7, 51));
    lake = std::max(lake, (1 - d / rim) * 0.3);
  }
  return lake;
}

namespace {

// Winter colours: sunlit and shaded snow, bare rock.
const Rgb kSnow{0.93, 0.95, 0.98}, kShadeSnow{0.82, 0.86, 0.92}, kSpruce{0.09, 0.16, 0.12}, kRock{0.42, 0.41, 0.41};

// Snow, rock and ice under the trees: the forest stands on what this returns.
Rgb winterGround(const Ground& g, const Place& place, P2 p, int i, int j) {
  auto [hgt, slope, share, span] = spotAt(g, p);
  double n = fbm(p.x, p.z, span * 0.05, 1);
  Rgb c = mix(kSnow, kShadeSnow, 0.5 + 0.5 * fbm(p.x, p.z, span * 0.01, 2));
  // Open fell: snow packed by the wind into faint ridges, snow-dusted rock breaking through
  // where a broad noise and the slope say the wind strips it, most on the high tops.
  double fell = smoothstep(place.treeLine - 0.05, place.treeLine + 0.08, share + 0.04 * n);
  if (fell > 0) {
    double ridge = valueNoise((p.x * 0.6 + p.z * 0.8) / (span * 0.002), (p.z * 0.6 - p.x * 0.8) / (span * 0.012), 85);
    c = mix(c, Rgb{0.80, 0.84, 0.90}, fell * 0.45 * smoothstep(0.55, 0.95, ridge));
    double bare = fell * smoothstep(0.25, 0.65, fbm(p.x, p.z, span * 0.015, 86) + (slope - 10) / 35 + 0.2 * (share - 0.8));
    if (bare > 0 && valueNoise(i / 1.8, j / 1.8, 87) < bare * 0.85) {
      Rgb stone = scale(kRock, 0.8 + 0.35 * valueNoise(i / 1.2, j / 1.2, 88));
      c = mix(stone, kShadeSnow, 0.25 + 0.35 * valueNoise(i / 0.9 + 3, j / 0.9, 89));
    }
  }
  // Rock where it is steep, dusted with snow and with snow lodged in its cracks, so that the
  // cliffs of a ravine read as grey outcrops rather than dark scribbles.
  double rocky = smoothstep(30, 40, slope + 6 * n);
  if (rocky > 0 && valueNoise(i / 2.5, j / 2.5, 6) < rocky * 0.75)
    c = mix(scale(kRock, 0.85 + 0.3 * valueNoise(i / 1.5, j / 1.5, 7)), kShadeSnow, 0.3);
  return c;
}

// Frozen lakes: snow blown into long drifts over grey-blue ice, a dark line of shore stones
// and reeds; the forest stands right at the shore.
bool frozenLake(const Ground& g, const Place& place, P2 p, Rgb& c) {
  double lake = lakeness(g, place, p);
  if (lake <= -kShoreWidth) return false;
  if (lake < 0) {
    c = mix(Rgb{0.40, 0.42, 0.44}, c, 0.35);
    return true;
  }
  double span = g.x1 - g.x0;
  double drift = 0.5 + 0.5 * fbm(p.x * 0.8 + p.z * 0.6, (p.z * 0.8 - p.x * 0.6) * 2, span * 0.03, 8);
  c = mix(Rgb{0.74, 0.80, 0.86}, Rgb{0.89, 0.91, 0.94}, smoothstep(0.35, 0.65, drift));
  c = mix(Rgb{0.63, 0.70, 0.77}, c, smoothstep(0, kShoreWidth, lake));  // clear ice along the shore
  return true;
}

// A bog: a flat white opening, tussocks and a few dwarf pines under the snow.
Rgb bogGround(P2 p, int i, int j, double span) {
  Rgb c = mix(Rgb{0.95, 0.96, 0.99}, Rgb{0.86, 0.89, 0.94}, 0.5 + 0.5 * fbm(p.x, p.z, span * 0.004, 90));
  if (valueNoise(i / 1.3, j / 1.3, 91) > 0.8) c = mix(c, Rgb{0.62, 0.64, 0.62}, 0.5);
  return c;
}

Rgb winterTexel(const Ground& g, const Place& place, const Forest& forest, P2 p, int i, int j) {
  Rgb c = winterGround(g, place, p, i, j);
  if (frozenLake(g, place, p, c)) return c;
  Stand s = standAt(g, place, p);
  if (s.bog) c = bogGround(p, i, j, g.x1 - g.x0);
  // The snow between the crowns of a closed stand lies in their shade.
  c = mix(c, Rgb{0.62, 0.68, 0.78}, 0.45 * s.cover * s.cover);
  return forest.over(i, j, c);
}

double bogNoise(P2 p) { return fbm(p.x, p.z, 600, 11); }
double bogness(double noise, double slope, double share) {
  return smoothstep(0.05, 0.25, noise) * (1 - smoothstep(1.0, 2.5, slope)) * (1 - smoothstep(0.25, 0.40, share));
}

// Share of a spot's texels painted as open rock in summer: steep ground and the highest tops.
double rockiness(double noise, double slope, double share) {
  return std::max(smoothstep(14, 22, slope + 5 * noise), smoothstep(0.82, 0.9, share + 0.05 * noise));
}

Rgb summerGround(const Ground& g, const Place& place, P2 p, int i, int j) {
  auto [hgt, slope, share, span] = spotAt(g, p);
  double n = bogNoise(p);
  const Rgb pine{0.14, 0.27, 0.13}, birch{0.30, 0.44, 0.19}, floor{0.36, 0.40, 0.22};
  Rgb c = unit(i, j, 12) < 0.62
              ? scale(mix(pine, birch, 0.5 + 0.5 * fbm(p.x, p.z, 300, 13)), 0.8 + 0.4 * unit(i, j, 14))
              : floor;
  // Bogs in the low flat hollows, pale with open pools.
  if (bogness(n, slope, share) > 0.5) {
    c = mix(Rgb{0.58, 0.55, 0.34}, Rgb{0.68, 0.62, 0.42}, unit(i, j, 15));
    if (fbm(p.x, p.z, 80, 16) > 0.45) c = Rgb{0.30, 0.36, 0.34};
  }
  double rocky = rockiness(n, slope, share);
  if (rocky > 0 && unit(i, j, 17) < rocky * 0.9) c = scale(Rgb{0.62, 0.57, 0.53}, 0.85 + 0.3 * unit(i, j, 18));
  (void)span;
  double rise = (g.high - g.low) * kBeachRise;
  switch (summerShore(g, place, p)) {
    case Shore::Lake:
      c = mix(Rgb{0.13, 0.30, 0.50}, Rgb{0.22, 0.42, 0.60}, smoothstep(place.waterLevel - rise * 2, place.waterLevel, hgt));
      break;
    case Shore::Beach:
      c = mix(Rgb{0.78, 0.73, 0.55}, c, smoothstep(0, rise, hgt - place.waterLevel));
      break;
    case Shore::Land:
      break;
  }
  return c;
}

// A ski village from above: ploughed parking with rows of cars, and houses as roof
// rectangles, the sun side of each roof under snow, the other side its own colour, a dark
// eave round it and its shadow on the snow.
// A ski village's ground: yards of trodden snow along its streets, the forest cleared back
// to a frayed edge, and the ploughed streets.
void paintVillageGround(Canvas& cv, const Place& place) {
  double t = cv.texel();
  for (const Feature& street : place.streets)
    cv.stamp(street.path, street.width * 4, [&](Rgb& c, double d, P2 p) {
      double edge = street.width * (2.6 + 1.2 * fbm(p.x, p.z, street.width * 3, 42));
      if (d < edge) c = mix(Rgb{0.90, 0.92, 0.95}, Rgb{0.84, 0.87, 0.92}, valueNoise(p.x / (t * 3), p.z / (t * 3), 43));
    });
  for (const Feature& street : place.streets)
    cv.stamp(street.path, street.width * 0.5, [&](Rgb& c, double, P2) { c = Rgb{0.55, 0.56, 0.59}; });
}

void paintWinterVillage(Canvas& cv, const Place& place) {
  double t = cv.texel();
  for (const Lot& l : place.parking) {
    P2 across{-l.axis.z, l.axis.x};
    double reach = std::hypot(l.halfLength, l.halfWidth);
    cv.stamp({l.centre}, reach, [&](Rgb& c, double, P2 p) {
      double u = (p.x - l.centre.x) * l.axis.x + (p.z - l.centre.z) * l.axis.z;
      double v = (p.x - l.centre.x) * across.x + (p.z - l.centre.z) * across.z;
      if (std::fabs(u) > l.halfLength || std::fabs(v) > l.halfWidth) return;
      c = Rgb{0.66, 0.67, 0.70};  // packed snow
      // Two rows of bays either side of a lane; most bays hold a car.
      double bay = std::max(t * 1.6, l.halfWidth * 0.16), row = std::fabs(v) / l.halfWidth;
      if (row < 0.3 || row > 0.9) return;
      double k = std::floor((u + l.halfLength) / bay), f = (u + l.halfLength) / bay - k;
      uint32_t h = hash(static_cast<int32_t>(k), v > 0 ? 1 : -1, 140);
      if (f < 0.2 || h % 5 == 0 || row < 0.38 || row > 0.84) return;
      const Rgb cars[] = {{0.15, 0.16, 0.19}, {0.62, 0.10, 0.10}, {0.85, 0.86, 0.88}, {0.18, 0.26, 0.45}, {0.45, 0.46, 0.48}};
      c = cars[(h >> 3) % 5];
    });
  }
  const Rgb roofs[] = {{0.60, 0.16, 0.13}, {0.26, 0.27, 0.31}, {0.45, 0.27, 0.16}, {0.20, 0.33, 0.30}};
  P2 sun = place.sun;
  for (const Building& b : place.buildings) {
    P2 across{-b.axis.z, b.axis.x};
    double eave = std::max(t * 0.8, b.halfWidth * 0.12), reach = std::hypot(b.halfLength, b.halfWidth) + t * 3;
    P2 shade{-sun.x * std::max(t * 1.5, b.halfWidth * 0.5), -sun.z * std::max(t * 1.5, b.halfWidth * 0.5)};
    cv.stamp({b.centre}, reach, [&](Rgb& c, double, P2 p) {
      auto inside = [&](P2 q, double& u, double& v) {
        u = (q.x - b.centre.x) * b.axis.x + (q.z - b.centre.z) * b.axis.z;
        v = (q.x - b.centre.x) * across.x + (q.z - b.centre.z) * across.z;
        return std::fabs(u) <= b.halfLength && std::fabs(v) <= b.halfWidth;
      };
      double u, v;
      if (!inside(p, u, v)) {
        if (inside({p.x + shade.x, p.z + shade.z}, u, v)) c = mix(c, Rgb{0.50, 0.56, 0.68}, 0.55);
        return;
      }
      if (b.halfLength - std::fabs(u) < eave || b.halfWidth - std::fabs(v) < eave) {
        c = Rgb{0.16, 0.15, 0.16};
        return;
      }
      bool sunSide = v * (across.x * sun.x + across.z * sun.z) > 0;
      Rgb roof = roofs[b.roof % 4];
      c = sunSide ? mix(roof, Rgb{0.96, 0.97, 0.99}, 0.7) : scale(roof, 0.85);
    });
  }
}

// A summer village: houses on a loose grid of plots among fields, its parking area toward x.
void paintSummerVillages(Canvas& cv, const Ground& g, const Place& place) {
  double t = cv.texel();
  for (const Site& v : place.villages) {
    double plot = std::max(t * 6, v.radius / 7);
    // A village by a lake builds on its land only.
    auto wet = [&](P2 p) { return summerShore(g, place, p) != Shore::Land; };
    cv.stamp({v.centre}, v.radius * 2.6, [&](Rgb& c, double d, P2 p) {
      if (d < v.radius || wet(p)) return;
      double a = std::floor((p.x * 0.8 + p.z * 0.6) / (plot * 1.6)), b = std::floor((p.z * 0.8 - p.x * 0.6) / (plot * 3));
      Rgb strips[] = {{0.80, 0.74, 0.42}, {0.52, 0.64, 0.28}, {0.66, 0.70, 0.34}};
      c = strips[hash(static_cast<int32_t>(a), static_cast<int32_t>(b), 20) % 3];
    });
    cv.stamp({v.centre}, v.radius, [&](Rgb& c, double, P2 p) {
      if (wet(p)) return;
      double gx = std::floor(p.x / plot), gz = std::floor(p.z / plot);
      double fx = p.x / plot - gx, fz = p.z / plot - gz;
      c = Rgb{0.46, 0.58, 0.30};
      if (fx < 0.14 || fz < 0.14) c = Rgb{0.58, 0.56, 0.52};
      uint32_t hh = hash(static_cast<int32_t>(gx), static_cast<int32_t>(gz), 21);
      if ((hh & 3) != 0 && fx > 0.3 && fx < 0.85 && fz > 0.3 && fz < 0.75) {
        Rgb roofs[] = {{0.62, 0.18, 0.14}, {0.30, 0.30, 0.34}, {0.50, 0.30, 0.18}, {0.70, 0.62, 0.45}};
        c = roofs[(hh >> 2) % 4];
      }
    });
    P2 lot{v.centre.x + v.radius * 1.25, v.centre.z};
    double side = v.radius * 0.45;
    cv.stamp({lot}, side * 1.42, [&](Rgb& c, double, P2 p) {
      double ax = std::fabs(p.x - lot.x), az = std::fabs(p.z - lot.z);
      if (ax > side || az > side * 0.7 || wet(p)) return;
      c = Rgb{0.38, 0.38, 0.40};
      if (std::fmod(p.z - lot.z + side * 4, side / 3) < t * 1.2 && ax > side * 0.2) c = Rgb{0.92, 0.92, 0.92};
    });
  }
}

}  // namespace

bool isSummerBog(const Ground& g, const Place& place, P2 p) {
  auto [hgt, slope, share, span] = spotAt(g, p);
  (void)hgt;
  (void)span;
  return bogness(bogNoise(p), slope, share) > 0.5 && summerShore(g, place, p) == Shore::Land;
}

bool isSummerRock(const Ground& g, const Place& place, P2 p) {
  auto [hgt, slope, share, span] = spotAt(g, p);
  (void)hgt;
  (void)span;
  return rockiness(bogNoise(p), slope, share) >= 1 && summerShore(g, place, p) == Shore::Land;
}

double Ground::at(double x, double z) const {
  double fx = std::clamp((x - x0) / (x1 - x0) * (cols - 1), 0.0, cols - 1.0);
  double fz = std::clamp((z - z0) / (z1 - z0) * (rows - 1), 0.0, rows - 1.0);
  int i = std::min(static_cast<int>(fx), cols - 2), j = std::min(static_cast<int>(fz), rows - 2);
  double tx = fx - i, tz = fz - j;
  auto H = [&](int a, int b) { return h[static_cast<size_t>(b) * cols + a]; };
  return (H(i, j) * (1 - tx) + H(i + 1, j) * tx) * (1 - tz) + (H(i, j + 1) * (1 - tx) + H(i + 1, j + 1) * tx) * tz;
}

P2 Ground::gradient(double x, double z) const {
  double e = (x1 - x0) / (cols - 1);
  return {(at(x + e, z) - at(x - e, z)) / (2 * e), (at(x, z + e) - at(x, z - e)) / (2 * e)};
}

namespace {
std::vector<P2> follow(const Ground& g, P2 p, double step, double maxLength, double sign) {
  std::vector<P2> out{p};
  P2 dir{0, 0};
  for (double len = 0; len < maxLength; len += step) {
    P2 gr = g.gradient(p.x, p.z);
    double m = std::hypot(gr.x, gr.z);
    if (m < 0.01) break;
    // Some inertia, so paths sweep round small bumps instead of zig-zagging.
    dir = {dir.x * 0.4 + sign * gr.x / m, dir.z * 0.4 + sign * gr.z / m};
    double dm = std::hypot(dir.x, dir.z);
    P2 q{p.x + dir.x / dm * step, p.z + dir.z / dm * step};
    if (q.x < g.x0 || q.x > g.x1 || q.z < g.z0 || q.z > g.z1) break;
    if ((g.at(q.x, q.z) - g.at(p.x, p.z)) * sign <= 0) break;
    out.push_back(q);
    p = q;
  }
  return out;
}
}  // namespace

std::vector<P2> fallLine(const Ground& g, P2 p, double step, double maxLength) {
  return follow(g, p, step, maxLength, -1);
}
std::vector<P2> climbLine(const Ground& g, P2 p, double step, double maxLength) {
  return follow(g, p, step, maxLength, 1);
}

Difficulty difficultyOf(const char* name, Difficulty fallback) {
  if (std::strstr(name, "Musta")) return Difficulty::Black;
  if (std::strstr(name, "Punainen")) return Difficulty::Red;
  if (std::strstr(name, "Sininen")) return Difficulty::Blue;
  if (std::strstr(name, "Vihre")) return Difficulty::Green;
  return fallback;
}

std::vector<uint8_t> paint(const Ground& g, const Place& place, int width, int height) {
  Canvas cv(g, width, height);
  auto& px = cv.pixels();
  std::optional<Forest> forest;
  if (place.winter) forest.emplace(g, place, width, height);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      P2 p = cv.pos(i, j);
      px[static_cast<size_t>(j) * width + i] =
          forest ? winterTexel(g, place, *forest, p, i, j) : summerGround(g, place, p, i, j);
    }
  double t = cv.texel();
  for (const Feature& e : place.eskers)
    cv.stamp(e.path, e.width, [&](Rgb& c, double d, P2 p) {
      if (d > e.width * (0.5 + 0.15 * fbm(p.x, p.z, e.width * 2, 30))) return;
      c = unit(static_cast<int32_t>(p.x / t), static_cast<int32_t>(p.z / t), 31) < 0.25 ? Rgb{0.20, 0.32, 0.15}
                                                                                        : Rgb{0.70, 0.66, 0.44};
    });
  for (const Feature& r : place.rivers)
    cv.stamp(r.path, r.width * 1.6, [&](Rgb& c, double d, P2) {
      c = d < r.width * 0.5 ? Rgb{0.16, 0.34, 0.54}
                            : mix(Rgb{0.74, 0.70, 0.52}, c, smoothstep(r.width * 0.5, r.width * 0.8, d));
    });
  // The base areas at the foot: broad groomed snow where the runs come together.
  for (const Site& b : place.bases)
    cv.stamp({b.centre}, b.radius * 1.5, [&](Rgb& c, double d, P2 p) {
      double edge = b.radius * (0.85 + 0.45 * fbm(p.x, p.z, b.radius * 0.6, 41));
      if (d < edge) c = mix(Rgb{0.95, 0.96, 0.99}, Rgb{0.90, 0.92, 0.96}, smoothstep(edge * 0.5, edge, d));
    });
  // Pistes: a cleared band of groomed snow, the groomer's corduroy along it, a faint tint and
  // a centre line in the piste-map colour of the difficulty. Its edge lies in shade (the
  // forest's, or the bank the groomer leaves on the open fell), so a run reads on the white
  // fell as well as through the dark forest. Where runs join, the bands merge.
  std::vector<double> halves;
  for (const Piste& s : place.pistes) {
    Rgb tint = kDifficulty[static_cast<int>(s.difficulty)];
    halves.assign(s.path.size(), s.width * 0.5);
    for (size_t k = 0; k < s.widths.size() && k < halves.size(); ++k) halves[k] = s.widths[k] * 0.5;
    double line = std::max(t * 1.2, s.width * 0.1);
    cv.stampBand(s.path, halves, 1.5, [&](Rgb& c, double rel, double half, P2 p) {
      double h = 1 + 0.1 * fbm(p.x, p.z, s.width * 3, 40), edge = std::max(t * 2, half * 0.2) / half;
      if (rel > h + edge) return;
      if (rel > h) {
        // Shade darkens the white fell and leaves the dark forest as it is.
        Rgb shade{std::min(c.r, 0.58), std::min(c.g, 0.64), std::min(c.b, 0.76)};
        c = mix(c, shade, 0.75 * smoothstep(h + edge, h + edge * 0.3, rel));
        return;
      }
      double d = rel * half;
      Rgb snow = mix(Rgb{0.97, 0.98, 1.0}, Rgb{0.90, 0.92, 0.96}, smoothstep(h * 0.6, h, rel));
      double cord = 0.5 + 0.5 * std::cos(d / (t * 1.3) * 3.14159);
      snow = mix(mix(snow, Rgb{0.86, 0.89, 0.95}, 0.25 * cord), tint, 0.04);
      c = mix(tint, snow, smoothstep(line * 0.7, line * 1.3, d));
    });
  }
  auto paintRoads = [&] {
    for (const Feature& r : place.roads)
      cv.stamp(r.path, r.width, [&](Rgb& c, double d, P2) {
        if (d < r.width * 0.5)
          c = place.winter ? Rgb{0.45, 0.45, 0.47} : kSummerRoad;
        else if (place.winter)
          c = Rgb{0.96, 0.97, 0.99};  // ploughed banks
      });
  };
  // Summer roads run on through a village's fields and streets, as the road tables have them.
  if (place.winter) {
    paintVillageGround(cv, place);
    paintRoads();
    paintWinterVillage(cv, place);
  } else {
    paintSummerVillages(cv, g, place);
    paintRoads();
  }
  // Lifts: a cleared lane, a dark cable line wide enough to read from the start view, pylons
  // along it and a station at each end.
  double span = std::max(g.x1 - g.x0, g.z1 - g.z0);
  for (const Lift& l : place.lifts) {
    double lane = std::max(t * 3, span * 0.0045), cable = std::max(t * 1.1, span * 0.0011);
    cv.stamp({l.bottom, l.top}, lane, [&](Rgb& c, double d, P2) {
      c = d < cable ? Rgb{0.10, 0.10, 0.12} : mix(c, Rgb{0.90, 0.92, 0.95}, 0.85 * smoothstep(lane, lane * 0.6, d));
    });
    double length = std::hypot(l.top.x - l.bottom.x, l.top.z - l.bottom.z);
    int pylons = std::max(2, static_cast<int>(length / (span * 0.02)));
    for (int k = 1; k < pylons; ++k) {
      P2 at{l.bottom.x + (l.top.x - l.bottom.x) * k / pylons, l.bottom.z + (l.top.z - l.bottom.z) * k / pylons};
      cv.stamp({at}, cable * 1.8, [&](Rgb& c, double, P2) { c = Rgb{0.16, 0.16, 0.18}; });
    }
    double station = std::max(t * 4, span * 0.006);
    for (P2 end : {l.bottom, l.top})
      cv.stamp({end}, station * 1.42, [&](Rgb& c, double, P2 p) {
        double ax = std::fabs(p.x - end.x), az = std::fabs(p.z - end.z);
        if (ax > station || az > station) return;
        c = ax > station * 0.72 || az > station * 0.72 ? Rgb{0.15, 0.15, 0.17} : Rgb{0.78, 0.16, 0.12};
      });
  }
  if (place.winter) {
    // The model's cut edge in the earth colours of its walls, so its far corner reads as the
    // rim of a model against the sky rather than as a sheet.
    double rim = std::max(t * 3, span * 0.004);
    for (int j = 0; j < height; ++j)
      for (int i = 0; i < width; ++i) {
        P2 p = cv.pos(i, j);
        double d = std::min({p.x - g.x0, g.x1 - p.x, p.z - g.z0, g.z1 - p.z});
        if (d >= rim) continue;
        Rgb earth = mix(Rgb{0.36, 0.27, 0.19}, Rgb{0.50, 0.39, 0.28}, 0.5 + 0.5 * fbm(p.x, p.z, rim * 4, 60));
        Rgb& c = px[static_cast<size_t>(j) * width + i];
        c = mix(c, earth, smoothstep(rim, rim * 0.5, d));
      }
  }
  std::vector<uint8_t> out(px.size() * 3);
  for (size_t k = 0; k < px.size(); ++k) {
    out[k * 3] = static_cast<uint8_t>(std::lround(std::clamp(px[k].r, 0.0, 1.0) * 255));
    out[k * 3 + 1] = static_cast<uint8_t>(std::lround(std::clamp(px[k].g, 0.0, 1.0) * 255));
    out[k * 3 + 2] = static_cast<uint8_t>(std::lround(std::clamp(px[k].b, 0.0, 1.0) * 255));
  }
  return out;
}

}  // namespace terrain
