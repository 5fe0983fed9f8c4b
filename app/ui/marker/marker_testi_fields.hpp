// ui/marker/marker_testi_fields: the main controller's fields for the marker pick and the
// crosshair: which marker a press went down on, whether its first release was seen, which
// marker the crosshair rests on, and the text of the offline place panel.
#pragma once

#include <string>

namespace engine {
class Object;
}

struct TestiMerkkiKentat {
  std::string hotspotMousedown;        // name of the marker the press went down on
  bool ekabuttonupsuoritettu = false;  // the release after a marker's opening press was seen
  engine::Object* hiusristikkohotspot = nullptr;  // the marker the crosshair last rested on
  bool tekstihotspotallahiusristikon = false;     // the open marker lies under the crosshair
  static inline std::string hotspotseliteOffline;  // text of the offline place panel

  static void reset() { hotspotseliteOffline.clear(); }
};
