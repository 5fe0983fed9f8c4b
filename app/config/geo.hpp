// config/geo: geographic positions to model coordinates, and model distances to metres.
//
// Every caller (hotspots, lift ends, the own location, the road tool) converts through this
// one definition so that a point lands on the same spot of the terrain whoever places it.
// All arithmetic is 32-bit float in a fixed order; the terrain data was fitted to exactly
// these roundings. Model coordinates are local to the map root: x falls towards the east,
// z towards the north.
#pragma once

#include <string_view>

#include "engine/math/vec.hpp"

// The edition-record values that the conversion reads at each call.
struct GeoRecord {
  float center_N = 0, center_E = 0;  // reference point, degrees
  float center_n = 0, center_e = 0;  // model shift of the reference point
  float ero_n = 0, ero_e = 0;        // half spans in model units
  float NE_avainluku = 0;            // first number below this: the pair is longitude first
  float N_muutosapuluku1 = 0, E_muutosapuluku1 = 0;
  float N_muutosapuluku2 = 0, E_muutosapuluku2 = 0;
  float N_muutosapuluku3 = 0, E_muutosapuluku3 = 0;
  float projektiopoikkeus = 0;  // 1 = apply the projection-dependent terms
  float E_raja = 0, E_poikkeama = 0;
};

// The result with the intermediate values that callers keep in fields of the same names.
struct GeoModelPoint {
  float n = 0, e = 0;
  float N_muutos = 0, E_muutos = 0;
  float projektiokerroin = 1;
  float x = 0, z = 0;
};

// kerroin_n = ero_n / ero_N and kerroin_e = ero_e / ero_E, computed once by each caller at its start.
GeoModelPoint geoToModel(const GeoRecord& r, float N, float E, float kerroin_n, float kerroin_e);

// A pair written longitude first is still read correctly: true when N and E were exchanged.
bool swapIfLongitudeFirst(float& N, float& E, float NE_avainluku);

// "lat,lon" (or "lon,lat"): split at the first comma, each number read with
// muunnaDesimaaliksi (throws NumberFormatError), then the swap rule.
struct GeoPosition {
  float N = 0, E = 0;
};
GeoPosition readGeoPosition(std::string_view text, float NE_avainluku);

// Metres from differences of map-root local coordinates.
float mapDistanceMetres(engine::Vec3 localDelta, float metriUkoordIL, float metriUkoordPE);
float heightDifferenceMetres(engine::Vec3 localDelta, float metriUkoordPysty);
