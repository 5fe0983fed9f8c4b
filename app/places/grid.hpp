// places/grid: the spatial indexes of the place and road tables.
//
// 50 x 50 grid: the extents rectangle of a table cut into 50 rows (row 0 holds the largest
// n) and 50 columns (column 0 the smallest e); cell = row x 50 + column. Line c of a grid
// file is the first table row of cell c, or -1 for an empty cell; since the table is sorted
// by cell, cell c's rows end where the next non-empty cell's begin. The fine road grid cuts
// the road extents into 907 rows (row 0 the smallest n) and 1086 columns. All arithmetic is
// in 32-bit float, so the tools that write the files and the readers agree on every cell.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace paikat {

inline constexpr int kRuudukko = 50;  // rows and columns of the coarse grid
inline constexpr int kRuutuja = kRuudukko * kRuudukko;

// Largest n, largest e, smallest n, smallest e: the order of the extents files.
struct Laajuus {
  float pohjoisin = 0, itaisin = 0, etelaisin = 0, lantisin = 0;
};

// Row and column before clamping: the point with the smallest n falls into row 50 and the one
// with the largest e into column 50.
int ruudunRivi(float n, const Laajuus& l);
int ruudunSarake(float e, const Laajuus& l);
// Cell as a reader computes it (no clamping; readers skip indexes outside 0 ... 2499).
int ruutu50(float n, float e, const Laajuus& l);
// Cell as the tools file a row: row and column clamped to 0 ... 49.
int ruutu50Rajattu(float n, float e, const Laajuus& l);

// Table rows [first, end) of cell c in a grid of text lines, for a table of rowCount rows;
// (0, 0) for an empty cell or one outside the grid. A line that is no number throws.
std::pair<int, int> ruudunRivit(const std::vector<std::string>& ruudukko, int c, int rowCount);

// Fine road grid cell (no clamping): row x columns + column.
int hienoRuutu(float n, float e, const Laajuus& l, int rivit, int sarakkeet);

}  // namespace paikat
