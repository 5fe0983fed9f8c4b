/*
 * Turns the server's text into a list of field and value pairs, without applying them to anything.
 * The keys are tried in table order, wherever they stand in the text, and an absent key is passed
 * over. A value that lacks its ";" or cannot be read ends the run, with the pairs found so far
 * kept and the reason in virhe.
 */
#include "app/status/server_variables.hpp"

#include <cmath>

#include "app/config/number_parser.hpp"

namespace {
// Rows must stay in the order of Palvelinmuuttuja, as the code casts between row index and enum
// value.
constexpr const char* kAvaimet[] = {
    "*center_n =", "*center_e =", "*ero_N =", "*ero_E =", "*ero_n =", "*ero_e =",
    "*N_muutosapuluku1 =", "*E_muutosapuluku1 =", "*N_muutosapuluku2 =", "*E_muutosapuluku2 =",
    "*palvelinmuuttujatlukuaika =", "*geoparkhotspotaika =",
    "*yetipyorityskerroin =", "*pinchzoomausnopeus =", "*yetisormietaisyys =",
};
constexpr int kMaara = sizeof(kAvaimet) / sizeof(kAvaimet[0]);
}  // namespace

const char* palvelinmuuttujaAvain(Palvelinmuuttuja m) { return kAvaimet[static_cast<int>(m)]; }

const char* palvelinmuuttujaPolku(int yetitabletti) {
  return yetitabletti == 1 ? "/ruvaska_geopark/huolto/orv_muuttujatyeti.txt"
                           : "/ruvaska_geopark/huolto/orv_muuttujat.txt";
}

PalvelinmuuttujaTulos luePalvelinmuuttujat(std::string_view text) {
  PalvelinmuuttujaTulos t;
  for (int i = 0; i < kMaara; ++i) {
    std::string_view key = kAvaimet[i];
    size_t at = text.find(key);
    if (at == std::string_view::npos) continue;
    std::string_view rest = text.substr(at + key.size());
    size_t semi = rest.find(';');
    if (semi == std::string_view::npos) {
      t.kesken = true;
      t.virhe = std::string("server variables: no ';' after ") + kAvaimet[i];
      return t;
    }
    std::string_view value = rest.substr(0, semi);
    if (!value.empty() && value[0] == ' ') value.remove_prefix(1);
    float v;
    try {
      v = muunnaDesimaaliksi(value);
    } catch (const NumberFormatError&) {
      t.kesken = true;
      t.virhe = std::string("server variables: unreadable value for ") + kAvaimet[i] + " '" + std::string(value) + "'";
      return t;
    }
    auto kentta = static_cast<Palvelinmuuttuja>(i);
    if (kentta == Palvelinmuuttuja::yetisormietaisyys) v = std::trunc(v);
    // A read period of 0 or less stops the reads altogether; that one stays the server's.
    const bool jakso = kentta == Palvelinmuuttuja::geoparkhotspotaika ||
                       (kentta == Palvelinmuuttuja::palvelinmuuttujatlukuaika && v > 0);
    // The negated comparison would give NaN the floor too. A geoparkhotspotaika of 3 or -1 becomes
    // 10, while a palvelinmuuttujatlukuaika of 0 does not count as jakso and stays 0.
    if (jakso && !(v >= kLyhinPalvelinjakso)) v = kLyhinPalvelinjakso;
    t.arvot.push_back({kentta, v});
  }
  return t;
}
