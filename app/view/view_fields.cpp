/*
 * Puts the static view fields, which outlive any one instance, back to the initial values in their
 * declarations; the two must match.
 */
#include "app/view/view_fields.hpp"

void TestiViewFields::reset() {
  ohjenakyvissa = false;
  scrollteksti = 0;
  liikutettuframessa = false;
  liikutettuframessaviimeksi = -10;
  tieviivaAika = 0;
  // Also nulls the hit object's pointer, which would otherwise carry over from the previous scene.
  hitsadetys = {};
  paikkahakupainallusruksikoordinaatit = {};
  paikkahakupainalluskoordinaatit = {};
  Kategoriapainalluskoordinaatit = {};
  asetuksetpainikekoordinaatit = {};
  logopainalluskoordinaatit = {};
  kategoriaalku = 0;
  pinchvaimennusaika = 0;
  alunkiertotieAika = 0;
  kaukokamerapaikka = {};
}
