#include "app/places/grid.hpp"

#include <algorithm>
#include <cmath>

#include "app/places/table_text.hpp"

namespace paikat {

namespace {
// floor as an int; a degenerate extent (0 / 0, x / 0) gives an index no reader accepts and
// that the tools clamp to 0.
int lattia(float x) {
  if (!(std::fabs(x) < 1e9f)) return x > 0 ? 1000000000 : -1000000000;
  return static_cast<int>(std::floor(x));
}
}  // namespace

int ruudunRivi(float n, const Laajuus& l) {
  return lattia((l.pohjoisin - n) / ((l.pohjoisin - l.etelaisin) / kRuudukko));
}

int ruudunSarake(float e, const Laajuus& l) {
  return lattia((e - l.lantisin) / ((l.itaisin - l.lantisin) / kRuudukko));
}

int ruutu50(float n, float e, const Laajuus& l) { return ruudunRivi(n, l) * kRuudukko + ruudunSarake(e, l); }

int ruutu50Rajattu(float n, float e, const Laajuus& l) {
  return std::clamp(ruudunRivi(n, l), 0, kRuudukko - 1) * kRuudukko +
         std::clamp(ruudunSarake(e, l), 0, kRuudukko - 1);
}

std::pair<int, int> ruudunRivit(const std::vector<std::string>& ruudukko, int c, int rowCount) {
  if (c < 0 || c >= kRuutuja || static_cast<size_t>(c) >= ruudukko.size()) return {0, 0};
  const int alku = lueKokonaisluku(ruudukko[static_cast<size_t>(c)]);
  if (alku == -1) return {0, 0};
  const size_t n = std::min(ruudukko.size(), static_cast<size_t>(kRuutuja));
  for (size_t j = static_cast<size_t>(c) + 1; j < n; ++j) {
    const int seuraava = lueKokonaisluku(ruudukko[j]);
    if (seuraava != -1) return {alku, seuraava};
  }
  return {alku, rowCount};
}

int hienoRuutu(float n, float e, const Laajuus& l, int rivit, int sarakkeet) {
  const int rivi = lattia((n - l.etelaisin) / ((l.pohjoisin - l.etelaisin) / static_cast<float>(rivit)));
  const int sarake = lattia((e - l.lantisin) / ((l.itaisin - l.lantisin) / static_cast<float>(sarakkeet)));
  // Far outside the grid: keep the product in range; any value outside the grid will do.
  if (rivi < -1 || rivi > rivit || sarake < -1 || sarake > sarakkeet) return -1;
  return rivi * sarakkeet + sarake;
}

}  // namespace paikat
