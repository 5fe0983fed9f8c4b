// The place and road tables' line format on any text. The column readers take a fast path for
// the forms the tools write and muunnaDesimaaliksi for the rest, and they must read every line
// exactly as muunnaDesimaaliksi does: the same float bit for bit, the same integer truncated
// toward zero, or a TaulukkoVirhe when some line is no number. A column too short for the
// text is refused before anything is written.
#include <cstring>
#include <vector>

#include "app/config/number_parser.hpp"
#include "app/places/table_text.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {

struct Viite {
  bool luku = false;
  float arvo = 0;
  bool kokonainen = false;
  int kokonaisluku = 0;
};

Viite viite(std::string_view rivi) {
  Viite v;
  try {
    v.arvo = muunnaDesimaaliksi(rivi);
    v.luku = true;
  } catch (const NumberFormatError&) {
    return v;
  }
  if (v.arvo > -2147483904.0f && v.arvo < 2147483648.0f) {
    v.kokonainen = true;
    v.kokonaisluku = static_cast<int>(v.arvo);
  }
  return v;
}

bool samaBitit(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Reads the text into a column of its own length, then into one a row shorter.
template <class T, class Oikein>
void sarake(std::string_view teksti, size_t n, bool kaikkiKelpaavat, Oikein oikein) {
  std::vector<T> kohde(n, T{});
  try {
    fuzz::check(paikat::lueLuvut(teksti, std::span<T>(kohde), "t") == n);
    fuzz::check(kaikkiKelpaavat);
    for (size_t i = 0; i < n; ++i) fuzz::check(oikein(i, kohde[i]));
  } catch (const TaulukkoVirhe&) {
    fuzz::check(!kaikkiKelpaavat);
  }
  if (n == 0) return;
  std::vector<T> lyhyt(n - 1, T{7});
  try {
    paikat::lueLuvut(teksti, std::span<T>(lyhyt), "t");
    fuzz::check(false);
  } catch (const TaulukkoVirhe&) {
  }
  for (const T& v : lyhyt) fuzz::check(samaBitit(static_cast<float>(v), static_cast<float>(T{7})));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  const std::string_view teksti = fuzz::text(data, size);
  const std::vector<std::string> rivit = paikat::tekstirivit(teksti);
  const size_t n = rivit.size();
  fuzz::check(paikat::riviMaara(teksti) == n);
  // The lines and their line feeds are the text up to its last line feed.
  std::string yhdessa;
  for (const std::string& r : rivit) yhdessa += r + '\n';
  fuzz::check(teksti.substr(0, yhdessa.size()) == yhdessa);
  fuzz::check(teksti.find('\n', yhdessa.size()) == std::string_view::npos);

  std::vector<Viite> viitteet;
  bool luvut = true, kokonaiset = true;
  for (const std::string& r : rivit) {
    viitteet.push_back(viite(r));
    const Viite& v = viitteet.back();
    luvut = luvut && v.luku;
    kokonaiset = kokonaiset && v.kokonainen;
    try {
      const float a = paikat::lueLuku(r);
      fuzz::check(v.luku && samaBitit(a, v.arvo));
    } catch (const NumberFormatError&) {
      fuzz::check(!v.luku);
    }
    try {
      const int k = paikat::lueKokonaisluku(r);
      fuzz::check(v.kokonainen && k == v.kokonaisluku);
    } catch (const NumberFormatError&) {
      fuzz::check(!v.kokonainen);
    }
  }
  sarake<float>(teksti, n, luvut, [&](size_t i, float a) { return samaBitit(a, viitteet[i].arvo); });
  sarake<int>(teksti, n, kokonaiset, [&](size_t i, int a) { return a == viitteet[i].kokonaisluku; });
  sarake<int16_t>(teksti, n, kokonaiset,
                  [&](size_t i, int16_t a) { return a == static_cast<int16_t>(viitteet[i].kokonaisluku); });

  std::vector<std::string> nimet(n);
  fuzz::check(paikat::lueTekstit(teksti, std::span<std::string>(nimet), "t") == n);
  fuzz::check(nimet == rivit);
  return 0;
}
