/*
 * Finds the place row nearest to a point by scanning grid cells around it, and runs the fading of
 * the name labels. paivitaNimipaikat stamps a slot when its row becomes current; nimenAlfa turns
 * the stamp into an opacity and also advances it. Both read the sign of the stamp as the fade
 * direction, so they need the same clock and the same Haivytys.
 */
#include "app/places/crosshair_names.hpp"

#include <cmath>
#include <initializer_list>
#include <optional>

namespace paikat {
namespace {

// Offsets into a grid 50 cells wide: 1 is the next cell in a row, 50 the next row. The point's own
// cell comes first, so it wins ties.
constexpr int kLahiLohko[] = {0, -51, -50, -49, -1, +1, +49, +50, +51};
constexpr int kKaukoLisa[] = {-102, -101, -100, -99, -98, -52, -48, -2, +2, +48, +52, +98, +99, +100, +101, +102};
constexpr float kEtaisyysRaja = 100000;  // model units: farther places are no match
constexpr std::string_view kSuurinMittakaava = "500000";

bool sisaltaaJonkin(std::string_view s, std::initializer_list<std::string_view> koodit) {
  for (std::string_view k : koodit)
    if (s.find(k) != std::string_view::npos) return true;
  return false;
}

}  // namespace

bool nimetonTyyppi(std::string_view tyyppi) { return sisaltaaJonkin(tyyppi, {"200", "300", "310", "570"}); }

int lahinNimipaikka(const Paikkanakyma& p, float e, float n, bool lahella) {
  if (!p.ruudukko) return -1;
  const int c = ruutu50(n, e, p.laajuus);
  int paras = -1;
  float parasEtaisyys = kEtaisyysRaja;
  auto kayRuutu = [&](int o) {
    const int k = c + o;
    if (k < 0 || k > kRuutuja - 2) return;  // the last cell is left out, as it always has been
    auto [alku, loppu] = ruudunRivit(*p.ruudukko, k, static_cast<int>(p.N.size()));
    for (int r = alku; r < loppu; ++r) {
      const size_t i = static_cast<size_t>(r);
      if (i >= p.N.size() || i >= p.E.size() || i >= p.tyyppi.size() || i >= p.mittakaava.size()) break;
      if (nimetonTyyppi(p.tyyppi[i])) continue;
      if (!lahella && std::to_string(p.mittakaava[i]).find(kSuurinMittakaava) == std::string::npos) continue;
      const float de = e - std::trunc(p.E[i]), dn = n - p.N[i];
      const float d = std::sqrt(de * de + dn * dn);
      if (d < parasEtaisyys) {
        parasEtaisyys = d;
        paras = r;
      }
    }
  };
  for (int o : kLahiLohko) kayRuutu(o);
  if (!lahella)
    for (int o : kKaukoLisa) kayRuutu(o);
  return paras;
}

void paivitaNimipaikat(Nimipaikat s, int rivi, const std::string& nimi, engine::Vec3 paikka,
                       const std::string& tyyppi, float nyt, const Haivytys& h) {
  float vanhin = nyt;
  size_t paikkaan = 0;
  std::optional<size_t> tyhja;
  for (size_t i = 0; i < s.nimet.size() && i < s.rivi.size(); ++i) {
    if (s.rivi[i] == rivi) {
      float& t = s.aika[i];
      // Back-dates the fade-in to match the opacity reached. With the default times, t = -10 and
      // now = 11, the fade-out is half done, so t becomes 10.65, which is halfway through the
      // fade-in.
      if (t < 0) t = nyt - -t > h.ulos ? nyt : nyt - h.sisaan * (1 - (nyt - -t) / h.ulos);
      return;
    }
    const float u = s.aika[i];
    if (s.rivi[i] < 0 && !tyhja) tyhja = i;
    // Prefers slots that are fading out, and among them the one that began first: with now = 30,
    // the stamps 20, -28, -25 end at -25.
    if ((vanhin > 0 && u < vanhin) || (vanhin < u && u < 0 && vanhin < 0)) {
      paikkaan = i;
      vanhin = u;
    }
  }
  // A free slot comes first: the age rule alone would replace a name still fading out while
  // slots stand empty, and never show more than two names.
  if (tyhja) paikkaan = *tyhja;
  // Also covers having no slots at all. The other slot vectors are not checked and must be as long
  // as these two.
  if (paikkaan >= s.nimet.size() || paikkaan >= s.rivi.size()) return;
  s.rivi[paikkaan] = rivi;
  s.nimet[paikkaan] = nimi;
  s.paikka[paikkaan] = paikka;
  s.aika[paikkaan] = nyt;
  s.tyyppi[paikkaan] = tyyppi;
}

std::optional<float> nimenAlfa(float& t, float nyt, bool nykyinen, const Haivytys& h) {
  // The reverse conversion: t = 10 at now = 10.35 becomes -9.35, one second into a two-second
  // fade-out, and the opacity stays at 0.565.
  if (t > 0 && nyt - t <= h.sisaan && !nykyinen) t = -(nyt - h.ulos * (1 - (nyt - t) / h.sisaan));
  if (t > 0 && nyt - t <= h.sisaan) return h.alku + (nyt - t) / h.sisaan * (h.loppu - h.alku);
  // The fade-out is counted from the end of the fade-in, not from this call: t = 10 becomes -10.7.
  if (t > 0) t = -t - h.sisaan;
  if (t < 0 && nyt - -t < h.ulos) return h.alku + (1 - (nyt - -t) / h.ulos) * (h.loppu - h.alku);
  return std::nullopt;
}

int nimenFonttikoko(std::string_view tyyppi) {
  return sisaltaaJonkin(tyyppi, {"110", "410", "420", "550", "560", "600"}) ? 20 : 18;
}

bool nimiKursiivilla(std::string_view tyyppi) {
  return sisaltaaJonkin(tyyppi, {"400", "410", "415", "420", "425", "430", "435"});
}

}  // namespace paikat
