// config/edition_derived: the record values computed from others, in 32-bit float.
#pragma once

// Metres per model unit from the area's extent in metres and the model's half span.
inline float metriaPerMalliyksikko(float extentMetres, float ero) { return extentMetres / (ero + ero); }

// Compass heading of the geopark's start view from the scene's vertical-axis angles.
inline float geoparkKompassilukema(float yRoot, float yCam) { return 360.0f - yRoot - (180.0f - yCam); }

// Selko's model is built in metres; its reference point and spans come from the area's corners.
struct SelkoGeometry {
  float center_N, center_E, ero_N, ero_E, metriUkoordPysty;
};
inline SelkoGeometry selkoGeometry(float vasala_N, float vasala_E, float vasyla_N, float oikala_E,
                                   float kesala_N, float kesvas_E, float huipun_korkeus,
                                   float alin_korkeus) {
  SelkoGeometry g;
  g.center_N = kesala_N + (vasyla_N - vasala_N) * 0.5f;
  g.center_E = kesvas_E + (oikala_E - vasala_E) * 0.5f;
  g.ero_N = (vasyla_N - vasala_N) * 0.5f;
  g.ero_E = (oikala_E - vasala_E) * 0.5f;
  g.metriUkoordPysty = (huipun_korkeus - alin_korkeus) / 753.921f;
  return g;
}
