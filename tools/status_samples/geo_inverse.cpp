/*
 * Inverts geoToModel numerically: from the record's centre, each Newton step measures the miss in
 * x and z, estimates the four slopes by forward differences, and corrects N and E together.
 */
#include "tools/status_samples/geo_inverse.hpp"

#include <cmath>

LatLon modelToGeo(const GeoRecord& r, float kerroin_n, float kerroin_e, float x, float z) {
  LatLon g{r.center_N, r.center_E};
  for (int i = 0; i < 30; ++i) {
    auto f = [&](double N, double E) {
      GeoModelPoint p = geoToModel(r, static_cast<float>(N), static_cast<float>(E), kerroin_n, kerroin_e);
      return std::pair<double, double>(p.x - x, p.z - z);
    };
    auto [fx, fz] = f(g.N, g.E);
    const double h = 1e-4;
    auto [ax, az] = f(g.N + h, g.E);
    auto [bx, bz] = f(g.N, g.E + h);
    double j11 = (ax - fx) / h, j12 = (bx - fx) / h, j21 = (az - fz) / h, j22 = (bz - fz) / h;
    double det = j11 * j22 - j12 * j21;
    // A near-zero determinant would blow up the divisions below, so the current estimate is
    // returned.
    if (std::fabs(det) < 1e-12) break;
    g.N -= (j22 * fx - j12 * fz) / det;
    g.E -= (-j21 * fx + j11 * fz) / det;
  }
  return g;
}
