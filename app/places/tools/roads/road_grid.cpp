/*
 * Works in two passes over the paired text columns: the first parses the numbers and widens the
 * extents, the second places each point in a cell relative to those finished extents, so the
 * passes cannot be merged.
 */
#include "app/places/tools/roads/road_grid.hpp"

#include <algorithm>

#include "app/config/number_parser.hpp"
#include "app/places/tools/roads/chains.hpp"
#include "app/places/tools/roads/table_files.hpp"
#include "engine/core/log.hpp"

namespace tiet {

Tieruudukko ruudukoi(const std::vector<std::string>& N, const std::vector<std::string>& E) {
  engine::logInfo("käyty.");
  // The shorter column or the capacity sets the row count; rows beyond it are ignored without an
  // error.
  const size_t maara = std::min({N.size(), E.size(), kRuudukonPisteKapasiteetti});
  std::vector<float> n(maara), e(maara);
  Tieruudukko g;
  g.laajuus = {0, 0, 90, 90};
  for (size_t i = 0; i < maara; ++i) {
    n[i] = muunnaDesimaaliksi(N[i]);
    e[i] = muunnaDesimaaliksi(E[i]);
    g.laajuus.pohjoisin = std::max(g.laajuus.pohjoisin, n[i]);
    g.laajuus.itaisin = std::max(g.laajuus.itaisin, e[i]);
    g.laajuus.etelaisin = std::min(g.laajuus.etelaisin, n[i]);
    g.laajuus.lantisin = std::min(g.laajuus.lantisin, e[i]);
  }
  g.ruudut.assign(kRuudukko * kRuudukko, -1);
  int viimeinen = -1;
  for (size_t i = 0; i < maara; ++i) {
    int c = ruutu50Rajattu(n[i], e[i], g.laajuus);
    // Cells 3, 3, 7, 5 for rows 0 to 3 give ruudut[3] = 0 and ruudut[7] = 2; the repeated 3 and
    // the late 5 change nothing.
    if (c > viimeinen) {
      g.ruudut[static_cast<size_t>(c)] = static_cast<int>(i);
      viimeinen = c;
    }
  }
  auto l = laajuusRivit(g.laajuus);
  engine::logInfo(l[0] + ", " + l[1] + ", " + l[2] + ", " + l[3]);
  return g;
}

std::vector<std::string> laajuusRivit(const Tielaajuus& l) {
  return {yleismuoto(l.pohjoisin), yleismuoto(l.itaisin), yleismuoto(l.etelaisin), yleismuoto(l.lantisin)};
}

}  // namespace tiet
