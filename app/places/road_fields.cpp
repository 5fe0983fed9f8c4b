#include "app/places/road_fields.hpp"

#include "app/places/crosshair_names_fields.hpp"

void TestiTieKentat::reset() {
  tiekoordx = tiekoordz = 0;
  tiekoordAB = engine::Vec3::zero();
  tienimiviiveaika = 0;
  tieruutupiste = {};
  TestiNimiKentat::etsinimipaikkaapu = {};
}
