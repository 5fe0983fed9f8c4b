// places/tools/roads/chains: sorting the road points by coarse grid cell while keeping each
// road a linked chain, joining chains of one road that meet, and renumbering the roads.
//
// The sort is a stable counting sort over the 2500 cells. A chain end is joined to a chain
// start at the same point (the same coordinate text) of a road with the same name; the
// first such start in row order wins. A join never closes a chain onto its own start, so a
// ring road stays one walkable chain instead of a loop without a start.
#pragma once

#include <string>
#include <vector>

#include "app/places/roads/road_search.hpp"
#include "app/places/tools/roads/road_export.hpp"

namespace tiet {

enum class Liitos { Neliollinen, Hajautus };  // the plain pass over all rows, or a coordinate index

struct LajitellutTiet {
  // Per renumbered road: name, first row, running point count.
  std::vector<std::string> nimet;
  std::vector<int> alku, ketju;
  // Per sorted row.
  std::vector<std::string> N, E;
  std::vector<int> tieInd, seuraava, edellinen;
  std::vector<std::string> temptesti;  // the dump of the chains before joining
  int elukulaskuri = 0;                // coordinates written with an exponent, replaced by "0"
  int ketjunpaat = 0, liitokset = 0, loytolaskuri0 = 0;
};

inline constexpr size_t kNimiKapasiteetti = 50000, kPisteKapasiteetti = 1000000;

// Lajittelekoordinaatit. Too many names throws std::length_error("Tienimet-taulukkokoko
// liian pieni!"); points beyond the capacity are dropped; a bad number throws.
LajitellutTiet lajitteleKoordinaatit(const RaakaTiet& raaka, Liitos liitos = Liitos::Hajautus);

}  // namespace tiet
