// Road tables for the road tests, made from (road, n, e) rows as the register's parse would
// give them.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "app/places/tools/roads/road_export.hpp"
#include "app/places/tools/roads/table_files.hpp"

namespace tiet {

// Raw columns straight from (road, n, e) rows, roads in input order.
inline RaakaTiet raaka(const std::vector<std::string>& nimet, const std::vector<std::tuple<int, float, float>>& pisteet) {
  RaakaTiet r;
  r.nimet = nimet;
  int k = 0, edellinen = -1;
  for (auto [tie, n, e] : pisteet) {
    r.N.push_back(yleismuoto(n));
    r.E.push_back(yleismuoto(e));
    r.tieInd.push_back(std::to_string(tie));
    r.seuraava.push_back(std::to_string(k));
    r.edellinen.push_back(std::to_string(k > 0 && tie == edellinen ? k - 1 : -1));
    edellinen = tie;
    ++k;
  }
  return r;
}

}  // namespace tiet
