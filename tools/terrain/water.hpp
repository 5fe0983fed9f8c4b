// tools/terrain/water: where the summer painting shows a lake, asked the same way by the
// ground painter and by the generators of the geopark's sample places and roads, so that a
// house never stands on painted water nor a lake name on dry land.
//
// Ground below the place's water line and nearly flat is lake; a thin band just above it is
// beach; all else is land. The margin tests look at a point and two rings around it, finer
// than a texel of the overview texture.
#pragma once

#include <algorithm>
#include <cmath>

#include "tools/terrain/landcover.hpp"

namespace terrain {

enum class Shore { Land, Beach, Lake };

inline constexpr double kLakeSlopeDeg = 8;     // steeper ground is never lake, degrees
inline constexpr double kBeachRise = 0.012;    // beach band above the water line, share of the height range

Shore summerShore(const Ground& g, const Place& place, P2 p);

// Whether test(q) holds for p or for a point of two rings round it, at radius / 2 and radius,
// points about 2 model units apart.
template <class F>
bool anyWithin(P2 p, double radius, F test) {
  if (test(p)) return true;
  for (double r : {radius * 0.5, radius}) {
    int n = std::max(8, static_cast<int>(std::ceil(r * 6.2832 / 2)));
    for (int k = 0; k < n; ++k) {
      double a = 6.2832 * k / n;
      if (test(P2{p.x + r * std::cos(a), p.z + r * std::sin(a)})) return true;
    }
  }
  return false;
}

inline bool isLake(const Ground& g, const Place& place, P2 p) { return summerShore(g, place, p) == Shore::Lake; }

// Whether any ground within `radius` model units of p is lake.
bool lakeWithin(const Ground& g, const Place& place, P2 p, double radius);

}  // namespace terrain
