/*
 * Loads the finished road tables and fills a fine grid with the number of the nearest road for
 * each cell. The tables are parsed and checked against each other, then passed to the search as a
 * Tieverkko. Each cell centre goes through a replaceable drop function first, and a centre it
 * rejects is never searched.
 */
#include "app/places/tools/roads/fine_grid.hpp"

#include "app/config/number_parser.hpp"
#include "app/places/tools/roads/table_files.hpp"

namespace tiet {
namespace {

template <class T>
std::vector<T> luvut(const std::vector<std::string>& rivit) {
  std::vector<T> r;
  r.reserve(rivit.size());
  for (const std::string& s : rivit) r.push_back(static_cast<T>(muunnaDesimaaliksi(s)));
  return r;
}

}  // namespace

// Values are matched by position, and N and E share a type, so swapping them would still compile.
Tieverkko Tietaulut::verkko() const { return {N, E, tieInd, sisJarj, nimet, ruudukko50, laajuus}; }

Tietaulut lueTietaulut(const std::filesystem::path& kansio) {
  Tietaulut t;
  t.nimet = lueRivit(tiedosto(kansio, "tienimet.txt"));
  t.N = luvut<float>(lueRivit(tiedosto(kansio, "tiekoordN.txt")));
  t.E = luvut<float>(lueRivit(tiedosto(kansio, "tiekoordE.txt")));
  t.tieInd = luvut<int>(lueRivit(tiedosto(kansio, "tiekoordTieInd.txt")));
  t.sisJarj = luvut<int>(lueRivit(tiedosto(kansio, "tiekoordTieSisJarj.txt")));
  t.ruudukko50 = luvut<int>(lueRivit(tiedosto(kansio, "tiekoordruud50.txt")));
  auto l = luvut<float>(lueRivit(tiedosto(kansio, "tieuloimmatkoordinaatit.txt")));
  // Guards the l[0] ... l[3] reads below and ensures that one row number is valid in all four
  // point columns.
  if (l.size() < 4 || t.E.size() != t.N.size() || t.tieInd.size() != t.N.size() || t.sisJarj.size() != t.N.size())
    throw std::runtime_error("road tables in " + kansio.string() + " do not match each other");
  t.laajuus = {l[0], l[1], l[2], l[3]};
  return t;
}

// The bounds are captured by value, so the returned function outlives this call. Points on the
// edges count as inside.
Pudotus suorakaiteenPudotus(float e0, float e1, float n0, float n1) {
  return [=](Keskipiste p) -> std::optional<Keskipiste> {
    if (p.e < e0 || p.e > e1 || p.n < n0 || p.n > n1) return std::nullopt;
    return p;
  };
}

// Calls geoparkinMuunnin, which sets the shared Muuttujat state to the Geopark edition. A centre
// of 10 with a half span of 4 gives 6 ... 14.
Pudotus geoparkinPudotus() {
  const GeoRecord g = geoparkinMuunnin().tietue;
  return suorakaiteenPudotus(g.center_e - g.ero_e, g.center_e + g.ero_e, g.center_n - g.ero_n, g.center_n + g.ero_n);
}

std::vector<int16_t> pienruudutusKaikki(const Tieverkko& v, int rivit, int sarakkeet, const Pudotus& pudotus,
                                        std::string& naytaTienNimi) {
  std::vector<int16_t> ruudut(static_cast<size_t>(rivit) * static_cast<size_t>(sarakkeet), -1);
  // One search state and one shown name serve the whole scan, so the order of cells must not
  // change and the loops cannot simply be split up.
  Tiehaku tila;
  for (int y = 0; y < rivit; ++y)
    for (int x = 0; x < sarakkeet; ++x) {
      auto p = pudotus(solunKeskipiste(v.laajuus, x, y, rivit, sarakkeet));
      if (!p) continue;
      Tieosuma o = lahinTie(v, p->e, p->n, naytaTienNimi, tila);
      if (o.tie >= 0) ruudut[static_cast<size_t>(x + y * sarakkeet)] = static_cast<int16_t>(o.tie);
    }
  return ruudut;
}

}  // namespace tiet
