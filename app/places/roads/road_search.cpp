#include "app/places/roads/road_search.hpp"

#include <algorithm>
#include <cmath>

namespace tiet {
namespace {

constexpr float kAlkuparas = 1000;
constexpr float kSuurinKierto = 3;      // model units: farther segments are no match
constexpr float kVirheellinenTie = 100;  // detour given to a point of an unknown road
constexpr float kReunavara = 100;        // model units kept from the extents by the ring search
constexpr int kNaapurit[] = {0, -51, -50, -49, -1, +1, +49, +50, +51};

bool onIndeksi(std::string_view nimi) { return nimi.find("Indeksi:") != std::string_view::npos; }

float etaisyys(float e1, float n1, float e2, float n2) {
  float de = e1 - e2, dn = n1 - n2;
  return std::sqrt(de * de + dn * dn);
}

// Rows of coarse cell c: from its value to the next non-empty cell's, or to the end.
void lisaaRuudunRivit(const Tieverkko& v, int c, std::vector<int>& ulos) {
  int alku = v.ruudukko50[static_cast<size_t>(c)];
  int loppu = static_cast<int>(v.N.size());
  for (size_t j = static_cast<size_t>(c) + 1; j < v.ruudukko50.size(); ++j)
    if (v.ruudukko50[j] != -1) {
      loppu = v.ruudukko50[j];
      break;
    }
  for (int r = alku; r < loppu; ++r) ulos.push_back(r);
}

}  // namespace

float renkaidenRaja(float etaisyyssuhde) { return std::max(4.0f, std::min(11.0f, 10 * etaisyyssuhde)); }

bool kaukanaReunoista(float n, float e, const Tielaajuus& l) {
  return n < l.pohjoisin - kReunavara && n > l.etelaisin + kReunavara && e < l.itaisin - kReunavara &&
         e > l.lantisin + kReunavara;
}

int rengashaku(std::span<const int16_t> ruudut, int ruutu, int sarakkeet, float rajaus, int& viimeinenRengas) {
  auto tie = [&](long i) { return i >= 0 && i < static_cast<long>(ruudut.size()) && ruudut[static_cast<size_t>(i)] >= 0; };
  for (int r = 1; static_cast<float>(r) < rajaus; ++r) {
    viimeinenRengas = r;
    const long rs = static_cast<long>(r) * sarakkeet;
    const long jarjestys[] = {ruutu - rs,     ruutu - r,      ruutu + r,      ruutu + rs,
                              ruutu - rs - r, ruutu - rs + r, ruutu + rs - r, ruutu + rs + r};
    for (long i : jarjestys)
      if (tie(i)) return static_cast<int>(i);
  }
  return ruutu;
}

Tieosuma lahinTie(const Tieverkko& v, float e, float n, std::string& naytaTienNimi, Tiehaku& tila) {
  int c = ruutu50(n, e, v.laajuus);
  if (c != tila.edellinenRuutu) {
    tila.edellinenRuutu = c;
    tila.ehdokkaat.clear();
    for (int o : kNaapurit) {
      int k = c + o;
      // The last cell (2499) is left out as the tables always have been searched.
      if (k < 0 || k > kRuudukko * kRuudukko - 2 || static_cast<size_t>(k) >= v.ruudukko50.size()) continue;
      if (v.ruudukko50[static_cast<size_t>(k)] != -1) lisaaRuudunRivit(v, k, tila.ehdokkaat);
    }
  }
  Tieosuma osuma;
  float paras = kAlkuparas;
  const int tieMaara = static_cast<int>(v.nimet.size());
  for (int r : tila.ehdokkaat) {
    if (r <= 0 || static_cast<size_t>(r) >= v.N.size()) continue;
    const size_t a = static_cast<size_t>(r), b = a - 1;
    if (v.sisJarj[a] <= 1 || v.tieInd[b] != v.tieInd[a]) continue;
    const int k = v.tieInd[a];
    const bool kelpo = k >= 0 && k < tieMaara;
    float kierto = kVirheellinenTie;
    if (kelpo)
      kierto = etaisyys(v.E[a], v.N[a], e, n) + etaisyys(v.E[b], v.N[b], e, n) -
               etaisyys(v.E[a], v.N[a], v.E[b], v.N[b]);
    if (!(kierto < paras && kierto < kSuurinKierto)) continue;
    const std::string& nimi = v.nimet[static_cast<size_t>(k)];
    // An index road is never taken while a proper name, or none, is shown.
    if (onIndeksi(nimi) && !onIndeksi(naytaTienNimi)) continue;
    paras = kierto;
    naytaTienNimi = nimi;
    osuma = {k, r, r - 1};
  }
  return osuma;
}

}  // namespace tiet
