/*
 * Finds the plane point at the middle of a fine cell and writes the grid as text, which replaces
 * the earlier file only once it is written whole.
 */
#include "app/places/roads/fine_cells.hpp"

#include <charconv>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace tiet {

Keskipiste solunKeskipiste(const Tielaajuus& l, int x, int y, int rivit, int sarakkeet) {
  return {l.lantisin + (l.itaisin - l.lantisin) / static_cast<float>(sarakkeet) * (static_cast<float>(x) + 0.5f),
          l.etelaisin + (l.pohjoisin - l.etelaisin) / static_cast<float>(rivit) * (static_cast<float>(y) + 0.5f)};
}

std::string tieruudutTeksti(std::span<const int16_t> ruudut) {
  std::string s;
  s.reserve(ruudut.size() * 3);
  char buf[8];
  for (int16_t r : ruudut) {
    // The longest value, -32768, takes six characters, so the buffer is never too small and ec
    // needs no test.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, r);
    s.append(buf, p);
    s += '\n';
  }
  return s;
}

void tallennaTieruudut(const std::filesystem::path& kansio, std::span<const int16_t> ruudut) {
  const std::filesystem::path kohde = kansio / kTieruudutTiedosto;
  std::filesystem::path valiaikainen = kohde;
  valiaikainen += ".tmp";
  {
    std::ofstream out(valiaikainen, std::ios::binary | std::ios::trunc);
    out << tieruudutTeksti(ruudut);
    // Closing writes out what is still buffered, so the test below also catches a failure there,
    // before the rename.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + valiaikainen.string());
  }
  std::error_code ec;
  std::filesystem::rename(valiaikainen, kohde, ec);
  if (ec) throw std::runtime_error("cannot replace " + kohde.string() + ": " + ec.message());
}

}  // namespace tiet
