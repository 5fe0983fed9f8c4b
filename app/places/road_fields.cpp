/*
 * Zeroes the class-level road and name lookup state on a scene reset.
 */
#include "app/places/road_fields.hpp"

#include "app/places/crosshair_names_fields.hpp"

void TestiTieKentat::reset() {
  tienimiviiveaika = 0;
  tieruutupiste = {};
  TestiNimiKentat::etsinimipaikkaapu = {};
}
