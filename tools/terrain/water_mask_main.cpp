// maasto-water-mask CONTENT_DIR OUT: the geopark's painted water at the samples of its
// heightmap, for the sample place generator (tools/place_samples/make_places.py), which
// then asks the painter's own question instead of guessing from heights.
//
// OUT holds one signed byte a sample, row-major like the heightmap: on lake the distance to
// the nearest land, on land minus the distance to the nearest lake, in model units, capped
// at kReach (and at least 1 on lake, so the sign always tells which).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tools/terrain/geopark.hpp"
#include "tools/terrain/water.hpp"

namespace {

constexpr int kReach = 100;     // model units; farther shores are all alike to the generator
constexpr double kFine = 1.5;   // model units between the points the rule is asked at

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: maasto-water-mask CONTENT_DIR OUT\n");
    return 2;
  }
  try {
    auto g = terrain::readGeoparkGround(argv[1]);
    auto place = terrain::geoparkPlace(g);
    // The rule on a fine grid, then for each sample the nearest fine point of the other kind.
    const int fw = static_cast<int>((g.x1 - g.x0) / kFine) + 1, fh = static_cast<int>((g.z1 - g.z0) / kFine) + 1;
    std::vector<uint8_t> lake(static_cast<size_t>(fw) * fh);
    for (int j = 0; j < fh; ++j)
      for (int i = 0; i < fw; ++i)
        lake[static_cast<size_t>(j) * fw + i] = terrain::isLake(g, place, {g.x0 + i * kFine, g.z0 + j * kFine});
    const int reach = static_cast<int>(std::ceil(kReach / kFine));
    std::vector<int8_t> out(static_cast<size_t>(g.cols) * g.rows);
    for (int r = 0; r < g.rows; ++r)
      for (int c = 0; c < g.cols; ++c) {
        terrain::P2 p{g.x0 + (g.x1 - g.x0) * c / (g.cols - 1), g.z0 + (g.z1 - g.z0) * r / (g.rows - 1)};
        bool wet = terrain::isLake(g, place, p);
        int ci = static_cast<int>(std::lround((p.x - g.x0) / kFine)), cj = static_cast<int>(std::lround((p.z - g.z0) / kFine));
        double best = kReach;
        for (int j = std::max(0, cj - reach); j <= std::min(fh - 1, cj + reach); ++j)
          for (int i = std::max(0, ci - reach); i <= std::min(fw - 1, ci + reach); ++i)
            if ((lake[static_cast<size_t>(j) * fw + i] != 0) != wet)
              best = std::min(best, std::hypot(g.x0 + i * kFine - p.x, g.z0 + j * kFine - p.z));
        int d = static_cast<int>(std::floor(best));
        out[static_cast<size_t>(r) * g.cols + c] = static_cast<int8_t>(wet ? std::max(1, d) : -d);
      }
    std::FILE* f = std::fopen(argv[2], "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
      std::fprintf(stderr, "maasto-water-mask: cannot write %s\n", argv[2]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "maasto-water-mask: %s\n", e.what());
    return 1;
  }
  return 0;
}
