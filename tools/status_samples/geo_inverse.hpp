// status_samples/geo_inverse: the geographic position that lands on a given model point.
//
// Sample positions are chosen on the terrain and written as latitude and longitude, so the
// application's own conversion must bring them back onto the same spot.
#pragma once

#include "app/config/geo.hpp"

struct LatLon {
  double N = 0, E = 0;
};

// Newton steps on the edition's conversion; kerroin_n, kerroin_e as the placers derive them.
LatLon modelToGeo(const GeoRecord& r, float kerroin_n, float kerroin_e, float x, float z);
