/*
 * Turns degree pairs into points on the model, and model differences back into metres.
 * readGeoPosition parses and orders a pair, whose N and E then go to geoToModel with scale factors
 * worked out by the caller. Nothing is stored between calls, but geoToModel divides by ero_n and
 * ero_e, so the record must be filled first.
 */
#include "app/config/geo.hpp"

#include <cmath>

#include "app/config/number_parser.hpp"

GeoModelPoint geoToModel(const GeoRecord& r, float N, float E, float kerroin_n, float kerroin_e) {
  GeoModelPoint p;
  p.n = (r.center_N - N) * kerroin_n;
  p.e = (r.center_E - E) * kerroin_e;
  // Skew terms: the model grid is turned slightly against the meridians.
  p.N_muutos = kerroin_e * (p.e * (r.N_muutosapuluku1 / r.ero_e));
  p.E_muutos = ((r.E_muutosapuluku1 / r.ero_n) * p.n) * kerroin_n;
  if (r.projektiopoikkeus == 1.0f) {
    // Falls linearly eastwards and reaches 0 at E_raja: with E_raja 27 and E_poikkeama 1.50276, E
    // = 26.5 gives about 0.33.
    p.projektiokerroin = (r.E_raja - E) / r.E_poikkeama;
    p.z = r.center_n + ((p.n - p.N_muutos * r.N_muutosapuluku2) -
                        p.projektiokerroin * (p.N_muutos * r.N_muutosapuluku3));
    p.x = r.center_e + ((p.e - p.E_muutos * r.E_muutosapuluku2) -
                        (p.E_muutos * r.E_muutosapuluku3) * p.projektiokerroin);
  } else {
    p.projektiokerroin = 1;
    p.z = r.center_n + (p.n - p.N_muutos * r.N_muutosapuluku2);
    p.x = r.center_e + (p.e - p.E_muutos * r.E_muutosapuluku2);
  }
  return p;
}

bool swapIfLongitudeFirst(float& N, float& E, float NE_avainluku) {
  // With a limit of 60, "26.5,64.6" is exchanged because 26.5 is below it; a NaN is left in place.
  if (!(N < NE_avainluku)) return false;
  float t = N;
  N = E;
  E = t;
  return true;
}

GeoPosition readGeoPosition(std::string_view text, float NE_avainluku) {
  size_t comma = text.find(',');
  if (comma == std::string_view::npos) throw NumberFormatError(text);
  GeoPosition g;
  g.N = muunnaDesimaaliksi(text.substr(0, comma));
  g.E = muunnaDesimaaliksi(text.substr(comma + 1));
  swapIfLongitudeFirst(g.N, g.E, NE_avainluku);
  return g;
}

float mapDistanceMetres(engine::Vec3 d, float metriUkoordIL, float metriUkoordPE) {
  float dx = std::fabs(d.x) * metriUkoordIL;
  float dz = std::fabs(d.z) * metriUkoordPE;
  return std::sqrt(dx * dx + dz * dz);
}

float heightDifferenceMetres(engine::Vec3 d, float metriUkoordPysty) {
  return std::fabs(d.y) * metriUkoordPysty;
}
