// places/tools/places/place_tool: the operations of the place table preparation tool, as pure
// functions over text lines (maasto-places does the files).
//
// The six place columns are kept as the text lines read; north and east must read as
// numbers. Sorting files each row into its 50 x 50 grid cell (clamped to 0 ... 49) and
// bubble-sorts the rows by cell, all six columns together, so rows of one cell keep their
// input order. The grid records, for each cell, the first row found in it while walking the
// rows in order; a row whose cell lies below one already seen is not recorded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/places/grid.hpp"

namespace paikkatyokalu {

inline constexpr size_t kTaulukkokoko = 22000;  // rows each column can hold
inline constexpr const char* kLiianPieni = "Taulukkokoko liian pieni!";

// Lines as a line reader gives them: split at "\n", "\r\n" or "\r"; a last line without an
// ending counts, an ending at the end of the text starts no further line.
std::vector<std::string> rivit(std::string_view teksti);

struct Paikkasarakkeet {
  std::vector<std::string> N, E, Nimi, Mittakaava, Korkeus, Tyyppi;
};

// The extents as the tool tracks them: maxima start at 0 and minima at 90. Throws
// NumberFormatError on a line that is no number.
paikat::Laajuus laajuus(const std::vector<std::string>& N, const std::vector<std::string>& E);

// Sorts the rows by grid cell; returns the number of comparisons made. Columns of unequal
// length throw std::invalid_argument.
uint64_t kuplalajittele(Paikkasarakkeet& s);

struct Ruudukko {
  std::vector<int> solut;  // 2500 cells: first row, or -1
  paikat::Laajuus laajuus;
};
Ruudukko ruudukoi(const std::vector<std::string>& N, const std::vector<std::string>& E);

// A float as the extents file holds it (single precision, general format).
std::string yleinen(float v);

// Keeps the lines whose key (the text before the first ",") equals the previous line's; the
// line after a kept one is not compared. The kept lines, each with a line feed, and one more.
std::string poistaTuplatJaYksitt(const std::vector<std::string>& rivit);

// The first 1000 lines, each with a line feed (and one more when there are fewer), and a
// final line feed.
std::string testiKopio(const std::vector<std::string>& rivit);

}  // namespace paikkatyokalu
