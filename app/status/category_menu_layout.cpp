// The category menu's pure pieces: headings, category bits, the bar's layout and its rows.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/status/category_menu.hpp"

namespace kategoria {

std::string otsikko(int kategoria, int kielivalinta) {
  static const char* const fi[] = {"LUONTO / GEOLOGIA", "KULTTUURI", "PALVELUT", "INFOPISTEET"};
  static const char* const en[] = {"NATURE / GEOLOGY", "CULTURE", "SERVICES", "INFO POINTS"};
  if (kategoria < 1 || kategoria > 4) return {};
  return (kielivalinta == 1 ? fi : en)[kategoria - 1];
}

int kategorianBitti(std::string_view sana) {
  if (sana == "Luonto" || sana == "Geologia") return 1;
  if (sana == "Kulttuuri") return 2;
  if (sana == "Palvelut") return 4;
  if (sana == "Infopisteet") return 8;
  return 0;
}

// A point 120 down a bar 200 high lies in row 120 / 50 = 2, giving 15 on the left and 19 on the
// right. The height test prevents a division by zero, and the clamp keeps a point on the bottom
// edge in row 3.
int valikonPainike(const engine::GuiRect& r, engine::Vec2 gui) {
  if (!r.contains(gui) || r.height <= 0) return 0;
  const int rivi = std::clamp(static_cast<int>((gui.y - r.y) / (r.height * 0.25f)), 0, 3);
  const bool vasen = gui.x - r.x < 0.67f * r.width;
  return (vasen ? 13 : 17) + rivi;
}

int painikkeenNumero(std::string_view nimi) {
  constexpr std::string_view alku = "Button (";
  if (!nimi.starts_with(alku) || !nimi.ends_with(")")) return -1;
  // "Button (12)" has 11 characters, so 11 - 8 - 1 = 2 remain: "12". Both tests above guarantee at
  // least 9 characters, so the length cannot wrap below zero.
  const std::string_view luku = nimi.substr(alku.size(), nimi.size() - alku.size() - 1);
  int n = -1;
  auto [p, ec] = std::from_chars(luku.data(), luku.data() + luku.size(), n);
  // Rejects "Button ()", trailing characters as in "3a", negative numbers and values too large for
  // int.
  if (ec != std::errc() || p != luku.data() + luku.size() || n < 0) return -1;
  return n;
}

// The gap and the bar's shift are divided by k, so at k = 2 the gap is 5; the size follows the
// logo's height alone.
engine::GuiRect palkinPaikka(const engine::GuiRect& L, float asetusvieritysvaihe, float k, float logolisays) {
  return {L.x + L.width + 10 / k, logolisays - 1.333f * L.height + std::fabs(asetusvieritysvaihe) / k,
          0.5860806f * L.height, 1.333f * 0.88f * L.height};
}

}  // namespace kategoria
