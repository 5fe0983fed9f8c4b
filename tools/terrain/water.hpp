// tools/terrain/water: where the summer painting shows a lake, asked the same way by the
// ground painter and by the generators of the geopark's sample places and roads, so that a
// house never stands on painted water nor a lake name on dry land.
//
// Ground below the place's water line and nearly flat is lake; a thin band just above it is
// beach; all else is land. The margin tests look at a point and two rings around it, finer
// than a texel of the overview texture.
#pragma once

#include "tools/terrain/landcover.hpp"

namespace terrain {

enum class Shore { Land, Beach, Lake };

inline constexpr double kLakeSlopeDeg = 8;     // steeper ground is never lake, degrees
inline constexpr double kBeachRise = 0.012;    // beach band above the water line, share of the height range

Shore summerShore(const Ground& g, const Place& place, P2 p);
inline bool isLake(const Ground& g, const Place& place, P2 p) { return summerShore(g, place, p) == Shore::Lake; }

// Whether any ground within `radius` model units of p is lake.
bool lakeWithin(const Ground& g, const Place& place, P2 p, double radius);
// Whether all ground within `radius` model units of p is lake.
bool lakeAllAround(const Ground& g, const Place& place, P2 p, double radius);

}  // namespace terrain
