// places/road_fields: the main controller's road lookup state.
//
// The road under the crosshair is read from the fine road grid each frame; the road line is
// rebuilt once per change of road. In the precompute mode (the fine grid being built) the
// geometric search runs once per frame for the cell the driver set.
#pragma once

#include <vector>

#include "app/places/roads/road_search.hpp"
#include "engine/math/vec.hpp"

namespace engine {
class Object;
}

struct TestiTieKentat {
  static inline float tienimiviiveaika = 0;  // real time the crosshair left the roads; 0 on a road
  static inline engine::Vec2 tieruutupiste;  // precompute: centre (e, n) of the cell being computed

  engine::Vec3 aputiekohta;  // crosshair hit in the model's space
  float ruututie = 0;        // fine cell of the hit, possibly moved to a neighbour
  int zaputiekerroin = 0;    // last ring tried
  // Precompute: the coarse cell of the previous query (tieapuruutuEdellinen) and its
  // candidate rows (tiekoordNyt), reused while the query stays in that cell.
  tiet::Tiehaku tiehaku;
  engine::Vec3 tieetsinimipaikka;  // precompute: the query point in model space
  engine::Object *tiepalloA = nullptr, *tiepalloB = nullptr;
  // The road grid's lines as numbers, read once from tieKoordruud50.
  std::vector<int> tieruudukkoLuvut;

  static void reset();
};
