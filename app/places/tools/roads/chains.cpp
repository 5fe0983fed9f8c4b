/*
 * Turns the raw road columns into rows sorted by coarse grid cell, with the roads kept as doubly
 * linked chains of row numbers. Coordinates are normalised first, then cells are counted and rows
 * placed while links are rewritten from input order to sorted order. Only after that are chain
 * ends joined to matching starts and the roads renumbered by walking the chains. Throughout, -1 in
 * edellinen marks a chain start and -2 in seuraava marks a chain end; joining and renumbering both
 * depend on these marks.
 */
#include "app/places/tools/roads/chains.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "app/config/number_parser.hpp"
#include "app/places/tools/roads/table_files.hpp"
#include "engine/core/log.hpp"

namespace tiet {
namespace {

constexpr float kMaksimiAlku = 0, kMinimiAlku = 90;

bool onEksponentti(const std::string& s) { return s.find_first_of("Ee") != std::string::npos; }

// The coordinate as the tables store it: the float's general format, "0" for exponent forms.
std::string tallennettava(const std::string& raaka, int& eluku) {
  // Checked twice because a plain text can still format to an exponent form: "0.00001" may come
  // back as "1e-05". Either way the coordinate is counted once.
  if (onEksponentti(raaka)) {
    ++eluku;
    return "0";
  }
  std::string s = yleismuoto(muunnaDesimaaliksi(raaka));
  if (onEksponentti(s)) {
    ++eluku;
    return "0";
  }
  return s;
}

// The cast drops any fraction, so "12.9" becomes 12.
int luku(const std::string& s) { return static_cast<int>(muunnaDesimaaliksi(s)); }

// The first row of the chain that ends at m.
int ketjunAlku(const LajitellutTiet& t, int m) {
  // The step limit ends the walk even if the links were ever to form a loop.
  size_t askeleet = 0;
  while (t.edellinen[static_cast<size_t>(m)] >= 0 && askeleet++ < t.edellinen.size())
    m = t.edellinen[static_cast<size_t>(m)];
  return m;
}

// Joins chain end m to the first matching start among `rivit` (ascending rows).
template <class Rivit>
void liita(LajitellutTiet& t, const std::vector<std::string>& nimiRivilla, int m, const Rivit& rivit) {
  // Found only when a candidate passes the cheaper tests, as it means walking the whole chain
  // back. It stays valid for the rest of the loop because no link changes before the return.
  int oma = -1;
  for (int j : rivit) {
    if (j == m) continue;
    const size_t jj = static_cast<size_t>(j), mm = static_cast<size_t>(m);
    if (t.N[jj] != t.N[mm] || t.E[jj] != t.E[mm]) continue;
    // Counts every coincidence of points examined, including those with another name or an already
    // joined start.
    ++t.loytolaskuri0;
    if (nimiRivilla[jj] != nimiRivilla[mm] || t.edellinen[jj] != -1) continue;
    if (oma == -1) oma = ketjunAlku(t, m);
    // Joining to the chain's own start would leave a ring with no -1 row, and the renumbering
    // would never reach it.
    if (j == oma) continue;
    t.seuraava[mm] = j;
    t.edellinen[jj] = m;
    ++t.liitokset;
    return;
  }
}

// A range over 0 ... n - 1, so liita can scan all rows in the same loop that takes an index list,
// without building a vector.
struct Kaikki {
  int n;
  struct It {
    int i;
    int operator*() const { return i; }
    It& operator++() {
      ++i;
      return *this;
    }
    bool operator!=(const It& o) const { return i != o.i; }
  };
  It begin() const { return {0}; }
  It end() const { return {n}; }
};

}  // namespace

LajitellutTiet lajitteleKoordinaatit(const RaakaTiet& raaka, Liitos liitos) {
  // The limit itself is refused: 49999 names is the most accepted.
  if (raaka.nimet.size() >= kNimiKapasiteetti) {
    engine::logError("Tienimet-taulukkokoko liian pieni!");
    throw std::length_error("Tienimet-taulukkokoko liian pieni!");
  }
  // Uses the shorter of N and E. The tieInd and seuraava columns must be at least this long, as
  // they are indexed by the same i.
  const size_t maara = std::min({raaka.N.size(), raaka.E.size(), kPisteKapasiteetti});
  engine::logInfo("riviIndeksi: " + std::to_string(static_cast<long>(maara) - 1));

  LajitellutTiet t;
  std::vector<std::string> N(maara), E(maara);
  std::vector<float> n(maara), e(maara);
  Tielaajuus l{kMaksimiAlku, kMaksimiAlku, kMinimiAlku, kMinimiAlku};
  for (size_t i = 0; i < maara; ++i) {
    N[i] = tallennettava(raaka.N[i], t.elukulaskuri);
    E[i] = tallennettava(raaka.E[i], t.elukulaskuri);
    // Cells come from the stored texts, as the grid and every reader will see them.
    n[i] = muunnaDesimaaliksi(N[i]);
    e[i] = muunnaDesimaaliksi(E[i]);
    l.pohjoisin = std::max(l.pohjoisin, n[i]);
    l.itaisin = std::max(l.itaisin, e[i]);
    l.etelaisin = std::min(l.etelaisin, n[i]);
    l.lantisin = std::min(l.lantisin, e[i]);
  }
  engine::logInfo("elukulaskuri: " + std::to_string(t.elukulaskuri));

  std::vector<int> tie(maara);
  for (size_t i = 0; i < maara; ++i) tie[i] = luku(raaka.tieInd[i]);

  // Counting sort: counts per cell, running sums as start positions, then placement.
  std::vector<int> ruutu(maara), paikka(kRuudukko * kRuudukko + 1, 0);
  // Counts go one slot up, so that after summing, paikka[c] is the first row of cell c. Points in
  // cells 2, 0, 2 give starts 0 for cell 0 and 1 for cell 2, and land in rows 1, 0, 2.
  for (size_t i = 0; i < maara; ++i) ++paikka[static_cast<size_t>(ruutu[i] = ruutu50Rajattu(n[i], e[i], l)) + 1];
  for (size_t c = 1; c < paikka.size(); ++c) paikka[c] += paikka[c - 1];

  t.N.resize(maara);
  t.E.resize(maara);
  t.tieInd.resize(maara);
  t.seuraava.resize(maara);
  t.edellinen.resize(maara);
  std::vector<int> raakaTie(maara);
  int prev = -1;
  for (size_t i = 0; i < maara; ++i) {
    // The increment reserves the next row of the cell for the next point, which keeps input order
    // within a cell.
    const int p = paikka[static_cast<size_t>(ruutu[i])]++;
    const size_t pp = static_cast<size_t>(p);
    t.N[pp] = N[i];
    t.E[pp] = E[i];
    raakaTie[pp] = tie[i];
    // Neighbours in the input with one road number are linked both ways by sorted row; a change of
    // number closes the previous chain with -2.
    if (i > 0 && tie[i] == tie[i - 1]) {
      t.edellinen[pp] = prev;
      t.seuraava[static_cast<size_t>(prev)] = p;
    } else {
      t.edellinen[pp] = -1;
      if (i > 0) t.seuraava[static_cast<size_t>(prev)] = -2;
    }
    // Provisional: for all but the last point the next turn overwrites it through prev. The raw
    // text is still parsed, so a bad number throws here.
    t.seuraava[pp] = i + 1 < maara ? luku(raaka.seuraava[i]) : -2;
    prev = p;
  }
  if (maara > 0) engine::logInfo("Ed: " + std::to_string(prev));
  for (size_t r = 0; r < maara; ++r)
    t.temptesti.push_back(std::to_string(r) + ": " + std::to_string(t.seuraava[r]) + ", " + t.N[r] + ", " + t.E[r] +
                          ", " + std::to_string(t.edellinen[r]));

  std::vector<std::string> nimiRivilla(maara);
  for (size_t r = 0; r < maara; ++r) {
    const int k = raakaTie[r];
    if (k < 0 || static_cast<size_t>(k) >= raaka.nimet.size())
      throw std::out_of_range("road number " + std::to_string(k) + " has no name");
    nimiRivilla[r] = raaka.nimet[static_cast<size_t>(k)];
  }

  // Join chain ends to chain starts at the same point.
  std::unordered_map<std::string, std::vector<int>> samassa;
  // Rows are added in ascending order, so both modes try the same candidates in the same order and
  // make the same joins.
  if (liitos == Liitos::Hajautus)
    for (size_t r = 0; r < maara; ++r) samassa[t.N[r] + ' ' + t.E[r]].push_back(static_cast<int>(r));
  for (size_t m = 0; m < maara; ++m) {
    // A join changes seuraava only at m itself, so this counts the chain ends as they were before
    // joining.
    if (t.seuraava[m] != -2) continue;
    ++t.ketjunpaat;
    if (liitos == Liitos::Hajautus)
      liita(t, nimiRivilla, static_cast<int>(m), samassa[t.N[m] + ' ' + t.E[m]]);
    else
      liita(t, nimiRivilla, static_cast<int>(m), Kaikki{static_cast<int>(maara)});
  }
  engine::logInfo("-2: " + std::to_string(t.ketjunpaat) + ", -1: " + std::to_string(t.liitokset) +
                  ", loytolaskuri0: " + std::to_string(t.loytolaskuri0));

  // Renumber: every chain start begins a road; its rows get the new number.
  int yhteensa = 0;
  for (size_t r = 0; r < maara; ++r) {
    if (t.edellinen[r] != -1) continue;
    const int uusi = static_cast<int>(t.alku.size());
    t.alku.push_back(static_cast<int>(r));
    t.nimet.push_back(nimiRivilla[r]);
    // The walk stops at the -2 mark. The total runs on across roads: chains of 3 and 2 points
    // store 3 and 5 in ketju.
    for (int p = static_cast<int>(r); p >= 0; p = t.seuraava[static_cast<size_t>(p)]) {
      t.tieInd[static_cast<size_t>(p)] = uusi;
      ++yhteensa;
    }
    t.ketju.push_back(yhteensa);
  }
  engine::logInfo("uusitiemäärä: " + std::to_string(static_cast<long>(t.alku.size()) - 1));
  engine::logInfo("Päästiin aivan loppuun.");
  return t;
}

}  // namespace tiet
