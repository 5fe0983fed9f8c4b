// places/tools/roads/fine_grid: the fine road grid, precomputed from the road tables.
//
// Every fine cell centre, row by row from the smallest n and within a row from the smallest
// e, is dropped onto the terrain and matched to the nearest road segment by the geometric
// search; a cell whose centre misses the terrain, or has no segment within reach, stays -1.
// The shown road name carries from cell to cell exactly as in the application's precompute
// mode, so both write the same grid.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/places/roads/fine_cells.hpp"
#include "app/places/roads/road_search.hpp"
#include "app/places/tools/roads/projection.hpp"

namespace tiet {

// The road tables as the application loads them (from the final files of a folder).
struct Tietaulut {
  std::vector<std::string> nimet;
  std::vector<float> N, E;
  std::vector<int> tieInd, sisJarj, ruudukko50;
  Tielaajuus laajuus;
  Tieverkko verkko() const;
};
Tietaulut lueTietaulut(const std::filesystem::path& kansio);

// The terrain drop: the query point (e, n) in model space, or none when the ray misses.
using Pudotus = std::function<std::optional<Keskipiste>(Keskipiste)>;

// A drop onto a terrain that covers the rectangle [e0, e1] x [n0, n1] of the model plane.
Pudotus suorakaiteenPudotus(float e0, float e1, float n0, float n1);
// The geopark terrain's rectangle: its centre shift plus and minus its half spans.
Pudotus geoparkinPudotus();

// All cells at once.
std::vector<int16_t> pienruudutusKaikki(const Tieverkko& v, int rivit, int sarakkeet, const Pudotus& pudotus,
                                        std::string& naytaTienNimi);

}  // namespace tiet
