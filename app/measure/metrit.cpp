/*
 * Turns pairs of model-root points into metres, and metres into result texts. Each axis has its
 * own scale, so differences are scaled before they are combined, and the straight distance builds
 * on the map and vertical distances. Nothing is stored between calls.
 */
#include "app/measure/metrit.hpp"

#include <cmath>
#include <cstdlib>

namespace measure {

float karttaetaisyys(engine::Vec3 a, engine::Vec3 b, const Metriasteikko& s) {
  float dx = std::fabs(a.x - b.x) * s.il;
  float dz = std::fabs(a.z - b.z) * s.pe;
  return std::sqrt(dx * dx + dz * dz);
}

float pystyetaisyys(engine::Vec3 a, engine::Vec3 b, const Metriasteikko& s) {
  return std::fabs(a.y - b.y) * s.pysty;
}

float suoraEtaisyys(engine::Vec3 a, engine::Vec3 b, const Metriasteikko& s) {
  float l = karttaetaisyys(a, b, s);
  float v = pystyetaisyys(a, b, s);
  return std::sqrt(l * l + v * v);
}

int korkeuseroMetreina(engine::Vec3 a, engine::Vec3 b, const Metriasteikko& s, bool sekamalli) {
  if (karttaetaisyys(a, b, s) == 0) return 0;
  float v = pystyetaisyys(a, b, s);
  if (sekamalli) v -= 40;
  // The cast drops the fraction toward zero, where pyoristettyna rounds: a 12.9 m fall from a to b
  // gives -12.
  return static_cast<int>(a.y > b.y ? -v : v);
}

std::string pyoristettyna(float metrit) {
  // The default rounding mode rounds ties to even.
  return std::to_string(static_cast<long long>(std::nearbyint(metrit)));
}

std::string karttamittaTeksti(float l, int kieli, const std::string& entinen) {
  if (kieli == 1) return pyoristettyna(l) + " m karttaetäisyys";
  if (kieli == 2) return pyoristettyna(l) + " m map distance";
  return entinen;
}

std::string maastomittaTeksti(float metrit) { return pyoristettyna(metrit) + " m      "; }

std::string korkeuseroTeksti(int korkeusero, int kieli) {
  std::string alku = kieli == 1 ? "Kork.ero " : "Alt.diff. ";
  // Widened before the negation, since the smallest int has no positive counterpart.
  if (korkeusero < 0) return alku + std::to_string(-static_cast<long long>(korkeusero)) + " m (-)";
  return alku + std::to_string(korkeusero) + " m";
}

}  // namespace measure
