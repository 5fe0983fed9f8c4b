// measure/palat: the straight measurement line cut into pieces above and under the terrain.
//
// Each piece ends where a ray along the line next meets the terrain; odd line numbers carry
// the pieces above the ground and even ones the pieces under it, so a number is skipped when
// a piece's kind does not match it. The ray casts come in as callbacks, which keeps the
// splitting testable on a made-up terrain.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/vec.hpp"

namespace measure {

struct SuoraPala {
  engine::Vec3 alku, loppu;
  int numero = 0;  // line object number, 1-based
};

// Number that a piece of the given kind takes when n is the next free number.
inline int palanNumero(int n, bool maanPaalla) {
  bool pariton = n % 2 != 0;
  return (pariton != maanPaalla) ? n + 1 : n;
}

inline constexpr float kPalanEtsintamatka = 4000;  // ray length toward the end point
inline constexpr float kLoppuToleranssi = 5;       // a piece this near the end point is the last

// Pieces from p1 to p2. osuma(origin, direction, maxDistance) -> std::optional<Vec3> is the
// terrain hit along the line; maanPaalla(point) tells whether the terrain lies under a
// piece's midpoint. Pieces whose number would exceed viivamaara are not made.
template <class Osuma, class MaanPaalla>
std::vector<SuoraPala> suoranPalat(engine::Vec3 p1, engine::Vec3 p2, Osuma&& osuma, MaanPaalla&& maanPaalla,
                                   int viivamaara) {
  std::vector<SuoraPala> palat;
  const float koko = (p2 - p1).magnitude();
  engine::Vec3 s = p1;
  int n = 1;
  // At least one piece, even when the end lies within the tolerance of the start.
  do {
    engine::Vec3 suunta = (p2 - s).normalized();
    engine::Vec3 e = p2;
    if (std::optional<engine::Vec3> h = osuma(s + suunta, suunta, kPalanEtsintamatka)) e = *h;
    if (koko < (e - p1).magnitude()) e = p2;
    n = palanNumero(n, maanPaalla((s + e) * 0.5f));
    if (n > viivamaara) break;
    palat.push_back({s, e, n});
    s = e;
    ++n;
    if ((e - p2).magnitude() < kLoppuToleranssi) break;
  } while (true);
  return palat;
}

}  // namespace measure
