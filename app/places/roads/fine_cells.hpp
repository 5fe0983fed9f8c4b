// places/roads/fine_cells: the cells of the fine road grid as both precomputes walk them.
//
// The application's precompute mode (one cell per frame) and the road tool's batch mode walk
// the cells in the same order, take the same centres and write the same file, so the two
// grids they make can be compared byte for byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "app/places/roads/road_search.hpp"

namespace tiet {

// The file both write into the folder they are given.
inline constexpr const char* kTieruudutTiedosto = "tieruudut.txt";

// Centre (e, n) of fine cell (x, y): column x from the smallest e, row y from the smallest n.
struct Keskipiste {
  float e = 0, n = 0;
};
Keskipiste solunKeskipiste(const Tielaajuus& l, int x, int y, int rivit, int sarakkeet);

// One 16-bit value per line, each ending in a line feed.
std::string tieruudutTeksti(std::span<const int16_t> ruudut);

// Writes the cells to kansio/tieruudut.txt through a file beside it, so an interruption
// while writing leaves the previous save whole. Throws std::runtime_error when it cannot.
void tallennaTieruudut(const std::filesystem::path& kansio, std::span<const int16_t> ruudut);

}  // namespace tiet
