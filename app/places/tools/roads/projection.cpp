/*
 * Converts register metres to latitude and longitude in double precision, then to the geopark
 * model's plane as floats. The edition's record and scales are gathered once into a Tasomuunnin,
 * which is then called per point.
 */
#include "app/places/tools/roads/projection.hpp"

#include <cmath>

#include "app/config/muuttujat.hpp"

namespace tiet {
namespace {

constexpr double kSade = 6364902.5;  // metres: the meridian arc's rectifying radius x scale
constexpr double kH[] = {0.0008377321, 5.9058696e-8, 1.6734887e-10, 2.1677376e-13};
constexpr double kEks = 0.08181919;        // first eccentricity of GRS80
constexpr double kKeskimeridiaani = 0.4712389;  // 27 degrees in radians
constexpr double kAsteina = 57.29578;
constexpr double kValeItainen = 500000;
constexpr int kIsometrisetKierrokset = 5;

}  // namespace

Maantieteellinen koordmuunnos(double pohjoinen, double itainen) {
  const double xi = pohjoinen / kSade, eta = (itainen - kValeItainen) / kSade;
  double xi1 = xi, eta1 = eta;
  // Each term uses the uncorrected xi and eta; feeding xi1 or eta1 back in would change the
  // series.
  for (int i = 1; i <= 4; ++i) {
    xi1 -= kH[i - 1] * std::sin(2 * i * xi) * std::cosh(2 * i * eta);
    eta1 -= kH[i - 1] * std::cos(2 * i * xi) * std::sinh(2 * i * eta);
  }
  const double beta = std::asin(std::sin(xi1) / std::cosh(eta1));
  const double l = std::asin(std::tanh(eta1) / std::cos(beta));
  const double q = std::log(std::tan(beta) + std::sqrt(std::tan(beta) * std::tan(beta) + 1));
  // The isometric latitude appears on both sides, so it is solved by repeated substitution. A
  // round shrinks the error to at most about kEks squared, 0.0067 of it, so five rounds are ample.
  double q1 = q;
  for (int i = 0; i < kIsometrisetKierrokset; ++i)
    q1 = q + kEks * 0.5 * (std::log(1 + kEks * std::tanh(q1)) - std::log(1 - kEks * std::tanh(q1)));
  // An easting of 500000 gives eta = 0 and l = 0, hence longitude 27.
  return {std::atan(std::sinh(q1)) * kAsteina, (l + kKeskimeridiaani) * kAsteina};
}

Tasopiste Tasomuunnin::operator()(double pohjoinen, double itainen) const {
  Maantieteellinen g = koordmuunnos(pohjoinen, itainen);
  GeoModelPoint p =
      geoToModel(tietue, static_cast<float>(g.N), static_cast<float>(g.E), kerroin_n, kerroin_e);
  return {p.z, p.x};
}

// Works on the shared Muuttujat state, so the edition must be selected and filled before the
// record and spans are read. The scales are copied and do not follow later changes.
Tasomuunnin geoparkinMuunnin() {
  Muuttujat::reset();
  Muuttujat::selectEdition("Geopark");
  Muuttujat::fillEditionBlock(nullptr, 0, 0);
  Tasomuunnin m;
  m.tietue = Muuttujat::geoRecord();
  m.kerroin_n = Muuttujat::ero_n / Muuttujat::ero_N;
  m.kerroin_e = Muuttujat::ero_e / Muuttujat::ero_E;
  return m;
}

}  // namespace tiet
