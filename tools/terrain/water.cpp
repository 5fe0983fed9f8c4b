#include "tools/terrain/water.hpp"

#include <algorithm>
#include <cmath>

namespace terrain {

Shore summerShore(const Ground& g, const Place& place, P2 p) {
  double hgt = g.at(p.x, p.z);
  P2 gr = g.gradient(p.x, p.z);
  double slope = std::atan(std::hypot(gr.x, gr.z)) * 57.29578;
  double rise = (g.high - g.low) * kBeachRise;
  if (hgt >= place.waterLevel + rise || slope >= kLakeSlopeDeg) return Shore::Land;
  return hgt < place.waterLevel ? Shore::Lake : Shore::Beach;
}

namespace {

// Calls test on p and on two rings round it until it returns true; whether it did.
template <class F>
bool anyAround(P2 p, double radius, F test) {
  if (test(p)) return true;
  for (double r : {radius * 0.5, radius}) {
    int n = std::max(8, static_cast<int>(std::ceil(r * 6.2832 / 2)));  // points about 2 units apart
    for (int k = 0; k < n; ++k) {
      double a = 6.2832 * k / n;
      if (test(P2{p.x + r * std::cos(a), p.z + r * std::sin(a)})) return true;
    }
  }
  return false;
}

}  // namespace

bool lakeWithin(const Ground& g, const Place& place, P2 p, double radius) {
  return anyAround(p, radius, [&](P2 q) { return isLake(g, place, q); });
}

bool lakeAllAround(const Ground& g, const Place& place, P2 p, double radius) {
  return !anyAround(p, radius, [&](P2 q) { return !isLake(g, place, q); });
}

}  // namespace terrain
