// maasto-ground-mask CONTENT_DIR OUTDIR: what the geopark's summer painting shows at the
// samples of its heightmap, for the sample place generator (tools/place_samples/make_places.py),
// which then asks the painter's own questions instead of guessing from heights.
//
// OUTDIR/water.bin: one signed byte a sample, row-major like the heightmap: on lake the
//   distance to the nearest land, on land minus the distance to the nearest lake, in model
//   units, capped at kReach (and at least 1 on lake, so the sign always tells which).
// OUTDIR/bog.bin: one byte a sample, 1 where all ground within kBogKeep is painted bog.
// OUTDIR/rivers.txt: the painted rivers' centre lines, "x z" a point, an empty line after each.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "tools/terrain/geopark.hpp"
#include "tools/terrain/water.hpp"

namespace {

constexpr int kReach = 100;      // model units; farther shores are all alike to the generator
constexpr double kFine = 1.5;    // model units between the points the water rule is asked at
constexpr double kBogKeep = 6;   // model units of bog round a sample that may hold a bog's name

std::vector<int8_t> water(const terrain::Ground& g, const terrain::Place& place) {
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
  return out;
}

std::vector<uint8_t> bog(const terrain::Ground& g, const terrain::Place& place) {
  std::vector<uint8_t> out(static_cast<size_t>(g.cols) * g.rows);
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c) {
      terrain::P2 p{g.x0 + (g.x1 - g.x0) * c / (g.cols - 1), g.z0 + (g.z1 - g.z0) * r / (g.rows - 1)};
      out[static_cast<size_t>(r) * g.cols + c] =
          !terrain::anyWithin(p, kBogKeep, [&](terrain::P2 q) { return !terrain::isSummerBog(g, place, q); });
    }
  return out;
}

template <class T>
bool writeBytes(const std::filesystem::path& file, const std::vector<T>& bytes) {
  std::FILE* f = std::fopen(file.string().c_str(), "wb");
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) std::fprintf(stderr, "maasto-ground-mask: cannot write %s\n", file.string().c_str());
  return ok;
}

bool writeRivers(const std::filesystem::path& file, const terrain::Place& place) {
  std::FILE* f = std::fopen(file.string().c_str(), "w");
  if (!f) {
    std::fprintf(stderr, "maasto-ground-mask: cannot write %s\n", file.string().c_str());
    return false;
  }
  for (const auto& river : place.rivers) {
    for (terrain::P2 p : river.path) std::fprintf(f, "%.3f %.3f\n", p.x, p.z);
    std::fprintf(f, "\n");
  }
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: maasto-ground-mask CONTENT_DIR OUTDIR\n");
    return 2;
  }
  try {
    auto g = terrain::readGeoparkGround(argv[1]);
    auto place = terrain::geoparkPlace(g);
    std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    bool ok = writeBytes(out / "water.bin", water(g, place));
    ok = writeBytes(out / "bog.bin", bog(g, place)) && ok;
    ok = writeRivers(out / "rivers.txt", place) && ok;
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "maasto-ground-mask: %s\n", e.what());
    return 1;
  }
}
