// maasto-terrain OUTDIR: writes the heightmaps of the four editions (raw little-endian
// uint16, row-major, columns along model x, rows along model z) into OUTDIR.
//
// Each file covers its model area in model units: 2 x ero_e across and 2 x ero_n along,
// centred on (center_e, center_n). The geopark's three detailed sub-areas are sampled from
// the same height function and normalisation as its overview, at finer spacing.
#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/terrain/heightfield.hpp"

namespace {

struct Area {
  const char* file;
  terrain::HeightFn fn;
  int samples;
  double cx, cz, halfX, halfZ;  // model units
};

// Whole edition areas, from each edition's record: center_e, center_n, ero_e, ero_n.
const Area kEditions[] = {
    {"vaaro.r16", terrain::fellVaaro, 513, 15, 3, 820, 970},
    {"kupura.r16", terrain::fellKupura, 513, 0, -3, 1797, 1875},
    {"selko.r16", terrain::fellSelko, 513, -2, 0, 4805.5, 3559.5},
};
const Area kGeopark = {"geopark.r16", terrain::geopark, 513, -3, 4, 2399, 2102};
// Detailed sub-areas of the geopark (must match content/scenes/Geopark.json).
const Area kSubAreas[] = {
    {"virvajoki.r16", terrain::geopark, 257, -1200, 800, 450, 350},
    {"ruvaska.r16", terrain::geopark, 257, 700, -600, 400, 400},
    {"selus.r16", terrain::geopark, 257, 1500, 1250, 350, 300},
};

std::vector<double> sampleArea(const Area& a) {
  return terrain::sample(a.fn, a.samples, a.samples, a.cx - a.halfX, a.cx + a.halfX, a.cz - a.halfZ,
                         a.cz + a.halfZ);
}

bool write(const std::string& dir, const Area& a, const std::vector<double>& h, double lo, double hi) {
  std::string path = dir + "/" + a.file;
  if (!terrain::writeR16(path, terrain::quantize(h, lo, hi))) {
    std::fprintf(stderr, "maasto-terrain: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s %dx%d\n", path.c_str(), a.samples, a.samples);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: maasto-terrain OUTDIR\n");
    return 2;
  }
  std::string dir = argv[1];
  bool ok = true;
  for (const Area& a : kEditions) {
    auto h = sampleArea(a);
    auto [lo, hi] = std::minmax_element(h.begin(), h.end());
    ok = write(dir, a, h, *lo, *hi) && ok;
  }
  auto h = sampleArea(kGeopark);
  auto [lo, hi] = std::minmax_element(h.begin(), h.end());
  double l = *lo, u = *hi;
  ok = write(dir, kGeopark, h, l, u) && ok;
  for (const Area& a : kSubAreas) ok = write(dir, a, sampleArea(a), l, u) && ok;
  return ok ? 0 : 1;
}
