/*
 * Puts the six place columns, held as text lines, into grid order and derives the grid and line
 * lists that go with them. Sorting and grid building both compute the extents first and assign
 * cells against them, so the same coordinates get the same cells in both. The grid builder relies
 * on rows already in cell order. The other functions split, format or filter lines and share no
 * state.
 */
#include "app/places/tools/places/place_tool.hpp"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <stdexcept>

#include "app/config/number_parser.hpp"

namespace paikkatyokalu {

std::vector<std::string> rivit(std::string_view t) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < t.size()) {
    size_t j = t.find_first_of("\r\n", i);
    if (j == std::string_view::npos) {
      out.emplace_back(t.substr(i));
      break;
    }
    out.emplace_back(t.substr(i, j - i));
    // The bound test must come before t[j + 1] is read. "a\r\n\r\nb" gives "a", "" and "b": blank
    // lines are kept, so row numbers stay aligned between columns.
    i = j + ((t[j] == '\r' && j + 1 < t.size() && t[j + 1] == '\n') ? 2 : 1);
  }
  return out;
}

// Empty columns return the starting values 0 and 90 unchanged.
paikat::Laajuus laajuus(const std::vector<std::string>& N, const std::vector<std::string>& E) {
  paikat::Laajuus l{0, 0, 90, 90};
  for (const std::string& r : N) {
    const float v = muunnaDesimaaliksi(r);
    l.pohjoisin = std::max(l.pohjoisin, v);
    l.etelaisin = std::min(l.etelaisin, v);
  }
  for (const std::string& r : E) {
    const float v = muunnaDesimaaliksi(r);
    l.itaisin = std::max(l.itaisin, v);
    l.lantisin = std::min(l.lantisin, v);
  }
  return l;
}

// Unequal lengths or a bad number throw before any column is modified. Cells 7, 3, 3 become 3, 3,
// 7 in one pass and a second pass finds no swap, so 4 is returned.
uint64_t kuplalajittele(Paikkasarakkeet& s) {
  const size_t n = s.N.size();
  for (const auto* c : {&s.E, &s.Nimi, &s.Mittakaava, &s.Korkeus, &s.Tyyppi})
    if (c->size() != n) throw std::invalid_argument("the six place columns differ in length");
  const paikat::Laajuus l = laajuus(s.N, s.E);
  std::vector<int> solu(n);
  for (size_t i = 0; i < n; ++i) solu[i] = paikat::ruutu50Rajattu(muunnaDesimaaliksi(s.N[i]), muunnaDesimaaliksi(s.E[i]), l);

  // The bubble sort runs on the cells and row numbers; the rows move once, at the end.
  std::vector<size_t> jarjestys(n);
  std::iota(jarjestys.begin(), jarjestys.end(), size_t{0});
  uint64_t vertailut = 0;
  for (bool vaihdettiin = n > 1; vaihdettiin;) {
    vaihdettiin = false;
    for (size_t i = 0; i + 1 < n; ++i) {
      ++vertailut;
      // The test is strict: swapping equal cells would lose their input order and keep the loop
      // running forever.
      if (solu[i + 1] < solu[i]) {
        std::swap(solu[i], solu[i + 1]);
        std::swap(jarjestys[i], jarjestys[i + 1]);
        vaihdettiin = true;
      }
    }
  }
  for (auto* c : {&s.N, &s.E, &s.Nimi, &s.Mittakaava, &s.Korkeus, &s.Tyyppi}) {
    std::vector<std::string> uusi(n);
    // New row i takes old row jarjestys[i]; an old row occurs there once, so its string can be
    // moved out.
    for (size_t i = 0; i < n; ++i) uusi[i] = std::move((*c)[jarjestys[i]]);
    *c = std::move(uusi);
  }
  return vertailut;
}

Ruudukko ruudukoi(const std::vector<std::string>& N, const std::vector<std::string>& E) {
  if (N.size() != E.size()) throw std::invalid_argument("the north and east columns differ in length");
  Ruudukko r;
  r.laajuus = laajuus(N, E);
  r.solut.assign(paikat::kRuutuja, -1);
  int viimeisin = -1;
  for (size_t i = 0; i < N.size(); ++i) {
    const int c = paikat::ruutu50Rajattu(muunnaDesimaaliksi(N[i]), muunnaDesimaaliksi(E[i]), r.laajuus);
    // Cells 5, 5, 3, 8 record row 0 for cell 5 and row 3 for cell 8; cell 3 stays -1.
    if (c > viimeisin) {
      r.solut[static_cast<size_t>(c)] = static_cast<int>(i);
      viimeisin = c;
    }
  }
  return r;
}

std::string yleinen(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.7g", static_cast<double>(v));
  return b;
}

std::string poistaTuplatJaYksitt(const std::vector<std::string>& rivit) {
  std::string out;
  std::string edellinen;
  bool onEdellinen = false, ohita = false;
  for (const std::string& r : rivit) {
    // A line without a comma is its own key, since substr then takes the whole line.
    std::string avain = r.substr(0, r.find(','));
    if (ohita) {
      ohita = false;
    } else if (onEdellinen && avain == edellinen) {
      out += r;
      out += '\n';
      ohita = true;
    }
    // Updated for the skipped line too, so of four lines with equal keys the second and fourth are
    // kept.
    edellinen = std::move(avain);
    onEdellinen = true;
  }
  return out + '\n';
}

std::string testiKopio(const std::vector<std::string>& rivit) {
  std::string out;
  const size_t n = std::min<size_t>(rivit.size(), 1000);
  for (size_t i = 0; i < n; ++i) {
    out += rivit[i];
    out += '\n';
  }
  if (rivit.size() < 1000) out += '\n';
  return out + '\n';
}

}  // namespace paikkatyokalu
