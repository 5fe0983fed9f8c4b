/*
 * Splits a place list into rows and puts it back together in name order. Sorting works on pairs of
 * a lower-cased name and a row index, so the case folding is done once per row and the output
 * keeps the original spelling.
 */
#include "app/status/category_lists.hpp"

#include <algorithm>

#include "engine/text/utf8.hpp"

std::vector<std::pair<std::string, std::string>> kategorialistanRivit(std::string_view lista) {
  std::vector<std::pair<std::string, std::string>> rivit;
  while (!lista.empty()) {
    size_t nl = lista.find('\n');
    // Without a line feed nl is npos and substr takes the rest, so an unterminated last entry
    // still counts.
    std::string_view rivi = lista.substr(0, nl);
    lista = nl == std::string_view::npos ? std::string_view() : lista.substr(nl + 1);
    // Only the first '#' separates: "12#A#B" gives "12" and "A#B". A row without one becomes a
    // number with an empty name.
    size_t hash = rivi.find('#');
    if (hash == std::string_view::npos) {
      rivit.emplace_back(std::string(rivi), "");
    } else {
      rivit.emplace_back(std::string(rivi.substr(0, hash)), std::string(rivi.substr(hash + 1)));
    }
  }
  return rivit;
}

std::string lajitteleKategorialista(std::string_view lista, const std::string& locale) {
  auto rivit = kategorialistanRivit(lista);
  std::vector<std::pair<std::string, size_t>> avaimet;
  avaimet.reserve(rivit.size());
  for (size_t i = 0; i < rivit.size(); ++i) avaimet.emplace_back(engine::text::toLower(rivit[i].second, locale), i);
  std::stable_sort(avaimet.begin(), avaimet.end(), [&](const auto& a, const auto& b) {
    return engine::text::compareCulture(a.first, b.first, locale) < 0;
  });
  std::string out;
  // The form is made uniform here: an entry "5" without '#' comes out as "5#\n".
  for (const auto& [_, i] : avaimet) out += rivit[i].first + "#" + rivit[i].second + "\n";
  return out;
}
