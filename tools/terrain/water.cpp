/*
 * Sorts a point by height and slope, and the radius search repeats that test at sampled points.
 */
#include "tools/terrain/water.hpp"

#include <cmath>

namespace terrain {

Shore summerShore(const Ground& g, const Place& place, P2 p) {
  double hgt = g.at(p.x, p.z);
  P2 gr = g.gradient(p.x, p.z);
  double slope = std::atan(std::hypot(gr.x, gr.z)) * 57.29578;
  double rise = (g.high - g.low) * kBeachRise;
  // Steepness wins over height: a 10-degree bank below the water line is Land, never Lake.
  if (hgt >= place.waterLevel + rise || slope >= kLakeSlopeDeg) return Shore::Land;
  return hgt < place.waterLevel ? Shore::Lake : Shore::Beach;
}

bool lakeWithin(const Ground& g, const Place& place, P2 p, double radius) {
  return anyWithin(p, radius, [&](P2 q) { return isLake(g, place, q); });
}

}  // namespace terrain
