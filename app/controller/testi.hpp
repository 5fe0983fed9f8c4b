// controller/testi: the main controller of the map scene.
//
// One behaviour on the map root owns the view, gestures, measurement, the GUI pass, the
// location marker and the place and road lookups. Its start-up waits for the edition
// record (Muuttujat::muuttujat_start), then binds the scene objects, sets the shared state
// and density factors and pushes the camera out for the opening flight.
#pragma once

#include <string_view>

#include "app/controller/testi_fields.hpp"
#include "app/controller/testi_shared.hpp"
#include "app/location/location_fields.hpp"
#include "app/measure/measure_fields.hpp"
#include "app/places/search_fields.hpp"
#include "app/places/crosshair_names_fields.hpp"
#include "app/places/road_fields.hpp"
#include "app/places/tables_fields.hpp"
#include "app/status/category_menu_fields.hpp"
#include "app/ui/marker/marker_testi_fields.hpp"
#include "app/ui/menu_fields.hpp"
#include "app/view/view_fields.hpp"
#include "engine/core/tasks.hpp"
#include "engine/scene/behaviour.hpp"

class Testi : public engine::Behaviour,
              public TestiJaetut,
              public TestiKohteet,
              public TestiNakyma,
              public TestiMittaus,
              public TestiPaikat,
              public TestiSijainti,
              public TestiSijaintiKentat,
              public TestiKayttoliittyma,
              public TestiViewFields,
              public TestiMeasureFields,
              public TestiKategoriaKentat,
              public TestiMerkkiKentat,
              public TestiValikkoKentat,
              public TestiPaikkataulut,
              public TestiPaikkahaku,
              public TestiTieKentat,
              public TestiNimiKentat {
 public:
  const char* typeName() const override { return "Testi"; }
  void awake() override;
  void update() override;
  void onGui() override {
    if (guiPass) guiPass(*this);
  }

  // The view's frame step and GUI pass, installed when the application registers its
  // parts; without them the frame step is only the start gate.
  static inline void (*frameStep)(Testi&) = nullptr;
  static inline void (*guiPass)(Testi&) = nullptr;

  // The frame step's gate: false while the edition record is incomplete (the frame step
  // ends there); the first time it opens, the start-up runs.
  bool startGate();
  void tStart();

  // Switches the geopark's visible model: 0 the whole area, +-1..3 a sub-area.
  void GeoparkMallienNakyvyys(int tilanne);

  static float muunnaDesimaaliksi(std::string_view text);

  // The location fix (location/fix.cpp): haeGPS asks the device for a reading; apuhaeGPS
  // wraps it, waits for a changed reading and publishes it to the marker.
  engine::Task haeGPS();
  engine::Task apuhaeGPS();
};
