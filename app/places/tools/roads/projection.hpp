// places/tools/roads/projection: road register points to model plane coordinates.
//
// The register gives ETRS-TM35FIN metres (transverse Mercator on GRS80, central meridian
// 27 degrees, false easting 500 km). They are turned into latitude and longitude by the
// inverse series below and then into the geopark model's plane by the application's own
// geographic conversion, so a road point lands where a hotspot at the same place would.
#pragma once

#include "app/config/geo.hpp"

namespace tiet {

struct Maantieteellinen {
  double N = 0, E = 0;  // latitude, longitude in degrees
};

// koordmuunnos: ETRS-TM35FIN northing and easting (metres) to latitude and longitude.
Maantieteellinen koordmuunnos(double pohjoinen, double itainen);

// Model plane point of a table: n is the model's local z, e its local x.
struct Tasopiste {
  float n = 0, e = 0;
};

// The conversion of one edition, its scales taken once (as every caller does at its start).
struct Tasomuunnin {
  GeoRecord tietue;
  float kerroin_n = 0, kerroin_e = 0;
  Tasopiste operator()(double pohjoinen, double itainen) const;
};

// The geopark edition's record, filled as at start-up.
Tasomuunnin geoparkinMuunnin();

}  // namespace tiet
