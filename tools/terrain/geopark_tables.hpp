// tools/terrain/geopark_tables: the roads and villages of the geopark's packaged tables, so
// that the ground painter paints the very network and villages the application names and
// draws, and the road generator links the villages the place tables name.
//
// The tables hold one road point a row: tiekoordE is model x and tiekoordN model z (the
// application's road line drops them so), tiekoordTieInd the road the row belongs to. A line
// breaks where the next row starts another road or lies further than a break distance away
// (the joined pieces of one road need not meet).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/terrain/landcover.hpp"

namespace terrain {

inline constexpr double kTableRoadBreak = 20;  // model units between rows that still make one line

std::vector<std::vector<P2>> tableRoadLines(const std::vector<float>& e, const std::vector<float>& n,
                                            const std::vector<int>& road, double breakDistance);

// The lines of tiekoordE.txt, tiekoordN.txt and tiekoordTieInd.txt in resourcesDir; throws
// std::runtime_error when a table is missing, unreadable or of another length.
std::vector<std::vector<P2>> readTableRoads(const std::filesystem::path& resourcesDir);

struct TablePlace {
  std::string name;
  P2 at;
  int scale = 0;     // the place's scale class (PaikatMittakaava)
  std::string kind;  // PaikatTyyppi: "110" village, "400" pond, "500" bog, ...
};
using TableVillage = TablePlace;
// The rows of PaikatE, PaikatN, PaikatNimi, PaikatTyyppi and PaikatMittakaava, in table order;
// throws std::runtime_error as readTableRoads does.
std::vector<TablePlace> readTablePlaces(const std::filesystem::path& resourcesDir);
// The places of type "110", in table order.
std::vector<TableVillage> readTableVillages(const std::filesystem::path& resourcesDir);

}  // namespace terrain
