/*
 * Puts the static grids, extents and loader state back to their start values; the per-object
 * columns stay as they are.
 */
#include "app/places/tables_fields.hpp"

void TestiPaikkataulut::reset() {
  Koordruud50.clear();
  Uloimmatkoordinaatit.clear();
  pohjoisin = itaisin = etelaisin = lantisin = 0;
  tieNimet.clear();
  tieKoordruud50.clear();
  tieUloimmatkoordinaatit.clear();
  tiepohjoisin = tieitaisin = tieetelaisin = tielantisin = 0;
  latausvaihe = 0;
  paikattietladattu = 0;
  aputaulu.clear();
}
