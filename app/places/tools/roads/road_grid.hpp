// places/tools/roads/road_grid: the 50 x 50 road-point grid and the road extents.
//
// Line c of the grid is the first sorted row in cell c, or -1. Rows are expected in cell
// order; a row whose cell comes before the last one recorded is not recorded.
#pragma once

#include <string>
#include <vector>

#include "app/places/roads/road_search.hpp"

namespace tiet {

inline constexpr size_t kRuudukonPisteKapasiteetti = 1000000;

struct Tieruudukko {
  std::vector<int> ruudut;  // 2500 first rows
  Tielaajuus laajuus;       // largest n and e from 0, smallest from 90
};

// Ruudukoi over the sorted north and east columns (text lines; a bad number throws).
Tieruudukko ruudukoi(const std::vector<std::string>& N, const std::vector<std::string>& E);

// The extents file's four lines.
std::vector<std::string> laajuusRivit(const Tielaajuus& l);

}  // namespace tiet
