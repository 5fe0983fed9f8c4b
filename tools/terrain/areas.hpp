// tools/terrain/areas: the terrains of the editions as the generators see them, and reading a
// heightmap back as a Ground.
//
// Must match tools/terrain/make_scenes.py (heightmap, centre, half spans, height in model
// units, the map root's start heading) and the edition records' spans.
#pragma once

#include <filesystem>

#include "tools/terrain/geopark.hpp"
#include "tools/terrain/landcover.hpp"

namespace terrain {

struct Area {
  const char* key;   // edition key, or the sub-area's file name
  const char* file;  // heightmap in content/terrain, without ".r16"
  int samples;
  double cx, cz, hx, hz, height;
  int texture;            // side of the painted ground texture, texels
  double headingDeg = 0;  // the map root's heading in the start view
  int lifts = 0, pistes = 0;  // ski resorts: as many as the sample maker's records hold
};

inline const Area kSkiAreas[] = {
    {"Vaaro", "vaaro", 513, 15, 3, 820, 970, 500 / 1.9358491, 2048, 143.56, 14, 10},
    {"Kupura", "kupura", 513, 0, -3, 1797, 1875, 380 / 1.5031315, 2048, 117, 9, 8},
    {"Selko", "selko", 513, -2, 0, 4805.5, 3559.5, 753.921, 2048, 226, 7, 10},
};
inline const Area kGeoparkArea = {"Geopark",  "geopark",  kGeoparkSamples, kGeoparkCx, kGeoparkCz,
                                  kGeoparkHx, kGeoparkHz, kGeoparkHeight,  2048};
inline const Area kGeoparkSubAreas[] = {
    {"virvajoki", "virvajoki", 257, -1200, 800, 450, 350, kGeoparkHeight, 1024},
    {"ruvaska", "ruvaska", 257, 700, -600, 400, 400, kGeoparkHeight, 1024},
    {"selus", "selus", 257, 1500, 1250, 350, 300, kGeoparkHeight, 1024},
};

const Area* skiArea(const char* key);  // null for any other key

// Throws std::runtime_error when the heightmap cannot be read.
Ground readGround(const std::filesystem::path& contentDir, const Area& a);

// The model-plane direction (unit) from the map's centre toward the viewer of the start view.
P2 towardViewer(const Area& a);
// The model-plane direction (unit) toward the scene's sun, which rides on the map root.
P2 towardSun(const Area& a);

}  // namespace terrain
