// ui/marker/merkin_kentat: what the status cycle writes into a marker's behaviour.
//
// The record reader, the hotspot file and the placement fill these fields of the marker
// "spritekoe" + n; the marker's own step and popup read them. They are a plain group so that
// the status manager can reach them through the marker directory without knowing the rest of
// the marker behaviour.
#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {
class Object;
}

struct MerkinKentat {
  int maaraindeksi = 1000;  // the marker's number; 1000 until a record keeps it
  std::string geonimi, hotspotinfoteksti, hotspotselite, kategoria, wwwdomain, kuvatiedostonimi;
  std::string kamerapienoiskuva, kameraosoite;  // webcams: image and page
  bool onkoRinne = false, onkoRavintola = false, onkoKamera = false, onkoMittari = false;  // all false: a lift
  bool vilkutetaan = false;  // opens within 30 minutes
  bool kaynnissa = false;    // open at the server time
  engine::Object* tuulinuoli = nullptr;  // weather meters with wind data: the arrow
  float tuulilukema = 0;                 // degrees
  float tuulinuolikallistuspoikkeama = 0;  // the arrow's lean, in thirds of a degree
  bool tuulilukemaflip = false;            // the wind text is turned over
  std::string lampotila, coords;
  // Terrain points in the map root's local space; (0, 0, 0): not on that terrain.
  engine::Vec3 maapiste, maapisteVirvajoki, maapisteRuvaska, maapisteSelussaari;
};

// The markers of the running scene by number (index n; 0 unused). Each marker behaviour
// enters itself when it wakes and leaves when it goes; a new scene starts it empty.
struct Merkkihakemisto {
  static inline std::vector<MerkinKentat*> merkit;
  static MerkinKentat* kentat(int n) {
    return n > 0 && static_cast<size_t>(n) < merkit.size() ? merkit[static_cast<size_t>(n)] : nullptr;
  }
};
