/*
 * Joins the geopark's tables, kept one text file per column, into road polylines and place
 * records. Row k of each column describes the same point or place, so the readers load whole
 * columns, throw if their lengths differ, and only then combine them by index. Villages are
 * filtered from the places and so pass the same check.
 */
#include "tools/terrain/geopark_tables.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "app/places/table_text.hpp"
#include "app/places/tools/roads/table_files.hpp"

namespace terrain {

std::vector<std::vector<P2>> tableRoadLines(const std::vector<float>& e, const std::vector<float>& n,
                                            const std::vector<int>& road, double breakDistance) {
  std::vector<std::vector<P2>> lines;
  std::vector<P2> line;
  auto close = [&] {
    // A lone point makes no line and is dropped by the clear, which also readies the moved-from
    // vector for reuse.
    if (line.size() >= 2) lines.push_back(std::move(line));
    line.clear();
  };
  for (size_t k = 0; k < e.size(); ++k) {
    P2 p{e[k], n[k]};
    if (!line.empty() && (road[k] != road[k - 1] || std::hypot(p.x - line.back().x, p.z - line.back().z) > breakDistance))
      close();
    line.push_back(p);
  }
  // No later row closes the last line.
  close();
  return lines;
}

namespace {

template <class T>
std::vector<T> column(const std::filesystem::path& dir, const char* name) {
  std::string text = tiet::lueTiedosto(dir / name);
  // Sized before parsing, because the span handed to lueLuvut cannot grow.
  std::vector<T> out(paikat::riviMaara(text));
  paikat::lueLuvut(text, std::span<T>(out), name);
  return out;
}

}  // namespace

std::vector<std::vector<P2>> readTableRoads(const std::filesystem::path& resourcesDir) {
  auto e = column<float>(resourcesDir, "tiekoordE.txt");
  auto n = column<float>(resourcesDir, "tiekoordN.txt");
  auto road = column<int>(resourcesDir, "tiekoordTieInd.txt");
  // tableRoadLines indexes n and road by e's positions without checking.
  if (n.size() != e.size() || road.size() != e.size())
    throw std::runtime_error("the road tables in " + resourcesDir.string() + " differ in length");
  return tableRoadLines(e, n, road, kTableRoadBreak);
}

std::vector<TablePlace> readTablePlaces(const std::filesystem::path& resourcesDir) {
  auto e = column<float>(resourcesDir, "PaikatE.txt");
  auto n = column<float>(resourcesDir, "PaikatN.txt");
  auto scale = column<int>(resourcesDir, "PaikatMittakaava.txt");
  auto names = paikat::tekstirivit(tiet::lueTiedosto(resourcesDir / "PaikatNimi.txt"));
  auto kinds = paikat::tekstirivit(tiet::lueTiedosto(resourcesDir / "PaikatTyyppi.txt"));
  if (n.size() != e.size() || scale.size() != e.size() || names.size() != e.size() || kinds.size() != e.size())
    throw std::runtime_error("the place tables in " + resourcesDir.string() + " differ in length");
  std::vector<TablePlace> out;
  for (size_t k = 0; k < e.size(); ++k) out.push_back({names[k], {e[k], n[k]}, scale[k], kinds[k]});
  return out;
}

std::vector<TableVillage> readTableVillages(const std::filesystem::path& resourcesDir) {
  std::vector<TableVillage> out;
  // The loop keeps the temporary vector alive to its end, so its elements can be moved out.
  for (TablePlace& p : readTablePlaces(resourcesDir))
    if (p.kind == "110") out.push_back(std::move(p));
  return out;
}

}  // namespace terrain
