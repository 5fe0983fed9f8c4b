// measure/measure_fields: the main controller's fields for distance measurement.
//
// The segment being drawn, its results and texts, and the line objects it draws into.
// Instance fields with their construction defaults; the line objects are bound on first use.
#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {
class LineRenderer;
}

struct TestiMeasureFields {
  int mittausvaihe = 0;  // 1 while a segment is being made
  engine::Vec3 mittauspiste1, mittauspiste2;  // world points on the terrain
  engine::Vec3 apumittapiste;                 // mittauspiste2 in model-root coordinates
  int mittausalkumalli = 0, mittausloppumalli = 0;  // 1: on the geopark sub-area model
  int maastoviivavuorossa = 0;  // terrain polyline of the current segment (0 when cleared)
  float maastometrimitta = 0, yhteismaastometrimitta = 0;
  int korkeusero = 0;  // whole metres, negative when the end lies lower
  std::string maastomittastring, suoramittastring, karttamittastring;
  engine::Vec3 muutametreiksialkupiste, muutametreiksiloppupiste;
  float ruksiaika = -10;  // last press on the panel's close box
  bool mittausOnOffEdellinen = false;  // measurement mode in the previous GUI pass

  // Line renderers of "mittausviiva" + n and "mittausviivamaasto" + n; index 0 unused,
  // null where the scene has no such object.
  std::vector<engine::LineRenderer*> mittausviivat, maastoviivat;
};
