// places/roads/road_search: finding a road on the plane of the road tables.
//
// Two searches share these tables. At run time the road under the crosshair is read from
// the fine road grid, with a ring search of the neighbouring cells when the hit cell is
// empty. To build that grid, every fine cell centre is matched once to the nearest road
// segment by detour length (|A-P| + |B-P| - |A-B|) over the road points of the 3 x 3 coarse
// cells around it. All arithmetic is 32-bit float, as the tables were built with it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/places/grid.hpp"

namespace tiet {

using paikat::hienoRuutu;
using paikat::kRuudukko;
using paikat::ruutu50;
using paikat::ruutu50Rajattu;
inline constexpr int kHienoRivit = 907, kHienoSarakkeet = 1086;

// Largest n, largest e, smallest n, smallest e: the order of the extents file.
using Tielaajuus = paikat::Laajuus;

// Ring search of the fine grid around an empty cell: rings r = 1, 2, ... while r < rajaus,
// in each ring the cells r rows or r columns away first, then the diagonal ones. Returns
// the first cell holding a road (>= 0), or `ruutu` when none does; `viimeinenRengas` is
// the last ring tried. Cells outside the grid hold no road.
int rengashaku(std::span<const int16_t> ruudut, int ruutu, int sarakkeet, float rajaus, int& viimeinenRengas);

// Ring limit: max(4, min(11, 10 x ratio)), ratio = camera-to-pivot distance / start distance.
float renkaidenRaja(float etaisyyssuhde);

// True when (n, e) lies more than 100 units inside all four extents.
bool kaukanaReunoista(float n, float e, const Tielaajuus& l);

// The loaded road tables as the geometric search reads them.
struct Tieverkko {
  std::span<const float> N, E;
  std::span<const int> tieInd, sisJarj;
  std::span<const std::string> nimet;
  std::span<const int> ruudukko50;  // first point row of each coarse cell, -1 for none
  Tielaajuus laajuus;
};

// Candidate rows of the 3 x 3 coarse cells around the last query, reused while the query
// stays in the same coarse cell.
struct Tiehaku {
  int edellinenRuutu = -1;
  std::vector<int> ehdokkaat;
};

// The segment taken: road number and its two point rows (A = rivi, B = rivi - 1).
struct Tieosuma {
  int tie = -1;
  int riviA = -1, riviB = -1;
};

// Geometric search at plane point (e, n). `naytaTienNimi` is the shown road name: it
// decides whether "Indeksi:" roads may be taken and is replaced by each taken road's name.
Tieosuma lahinTie(const Tieverkko& v, float e, float n, std::string& naytaTienNimi, Tiehaku& tila);

}  // namespace tiet
