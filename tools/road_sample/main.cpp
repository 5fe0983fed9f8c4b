// maasto-road-sample CONTENT_DIR OUT: writes a road register export for the geopark sample.
//
// Roads join the villages of the packaged place tables (CONTENT_DIR/resources, so those come
// first) and follow the low, gentle ground (a least-cost path over the heightmap that keeps
// off the water), ridge roads run along the eskers' crests, and forest roads branch off into the woods. Some
// roads are exported in several pieces that meet end to start, as a register export cuts
// them; some are closed ("KUOLHETKI="). Points are model positions turned into latitude and
// longitude by inverting the application's conversion and into ETRS-TM35FIN by PROJ.
// Water is the ground painter's own (tools/terrain/water), so no road runs over a painted
// lake but for a short bridge. A fixed seed and integer-only randomness make every run write
// the same bytes.
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "app/config/geo.hpp"
#include "app/config/muuttujat.hpp"
#include "tools/terrain/geopark.hpp"
#include "tools/terrain/geopark_tables.hpp"
#include "tools/terrain/water.hpp"

namespace {

constexpr uint32_t kSiemen = 20261224;
constexpr double kX0 = -2402, kX1 = 2396, kZ0 = -2098, kZ1 = 2106;  // the terrain, model units
constexpr double kSolu = 16;          // model units: cell of the path search
constexpr double kPistevali = 2.5;    // model units between exported points (about 50 m)
constexpr double kReunavara = 150;    // model units kept from the terrain's edge
constexpr double kRantavara = 10;     // model units of land a road keeps from a lake
constexpr double kSiltaEnintaan = 25;  // model units: a longer stretch over a lake cuts the road

std::mt19937 satunnainen(kSiemen);
double tasan() { return static_cast<double>(satunnainen()) / 4294967296.0; }  // [0, 1)
int kokonais(int n) { return static_cast<int>(satunnainen() % static_cast<uint32_t>(n)); }

struct P {
  double x, z;
};
double pituus(P a, P b) { return std::hypot(a.x - b.x, a.z - b.z); }
// The ground and its water as the painter has them.
struct Maasto {
  terrain::Ground g;
  terrain::Place paikka;
  double pinta = 0;  // the water line, share of the height range
};
const Maasto* maasto = nullptr;
// Height as a share of the terrain's height range.
double korkeus(P p) { return (maasto->g.at(p.x, p.z) - maasto->g.low) / (maasto->g.high - maasto->g.low); }
bool vetta(P p) { return terrain::isLake(maasto->g, maasto->paikka, {p.x, p.z}); }
bool vettaLahella(P p, double vara) { return terrain::lakeWithin(maasto->g, maasto->paikka, {p.x, p.z}, vara); }

// Path search over a coarse grid: cost by length, slope and height above the lake, water barred.
struct Ruudukko {
  int w = static_cast<int>((kX1 - kX0 - 2 * kReunavara) / kSolu), h = static_cast<int>((kZ1 - kZ0 - 2 * kReunavara) / kSolu);
  std::vector<double> k;
  std::vector<char> vesi;
  Ruudukko() {
    k.resize(static_cast<size_t>(w * h));
    vesi.resize(k.size());
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        P p = keskus(i, j);
        k[idx(i, j)] = korkeus(p);
        vesi[idx(i, j)] = vettaLahella(p, kRantavara);
      }
  }
  size_t idx(int i, int j) const { return static_cast<size_t>(j * w + i); }
  P keskus(int i, int j) const { return {kX0 + kReunavara + (i + 0.5) * kSolu, kZ0 + kReunavara + (j + 0.5) * kSolu}; }
  std::pair<int, int> solu(P p) const {
    return {std::clamp(static_cast<int>((p.x - kX0 - kReunavara) / kSolu), 0, w - 1),
            std::clamp(static_cast<int>((p.z - kZ0 - kReunavara) / kSolu), 0, h - 1)};
  }
  std::vector<P> polku(P a, P b) const {
    auto [ai, aj] = solu(a);
    auto [bi, bj] = solu(b);
    std::vector<double> d(k.size(), 1e300);
    std::vector<int> mista(k.size(), -1);
    using Q = std::pair<double, int>;
    std::priority_queue<Q, std::vector<Q>, std::greater<Q>> q;
    d[idx(ai, aj)] = 0;
    q.push({0, static_cast<int>(idx(ai, aj))});
    const int tavoite = static_cast<int>(idx(bi, bj));
    while (!q.empty()) {
      auto [dd, u] = q.top();
      q.pop();
      if (dd > d[static_cast<size_t>(u)]) continue;
      if (u == tavoite) break;
      int ui = u % w, uj = u / w;
      for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
          int vi = ui + di, vj = uj + dj;
          if ((di == 0 && dj == 0) || vi < 0 || vj < 0 || vi >= w || vj >= h) continue;
          size_t v = idx(vi, vj);
          if (vesi[v] && static_cast<int>(v) != tavoite) continue;
          double l = std::hypot(di, dj);
          double rinne = std::abs(k[v] - k[static_cast<size_t>(u)]) * 570 / (l * kSolu);
          double c = l * (1 + 3 * rinne * rinne + 1.1 * (k[v] - maasto->pinta));
          if (dd + c < d[v]) {
            d[v] = dd + c;
            mista[v] = u;
            q.push({d[v], static_cast<int>(v)});
          }
        }
    }
    std::vector<P> r;
    if (mista[static_cast<size_t>(tavoite)] < 0) return r;
    for (int u = tavoite; u >= 0; u = mista[static_cast<size_t>(u)]) r.push_back(keskus(u % w, u / w));
    std::reverse(r.begin(), r.end());
    r.front() = a;
    r.back() = b;
    return r;
  }
};

// Corner cutting, then points at an even spacing.
std::vector<P> pehmenna(std::vector<P> p, int kierrokset) {
  for (int k = 0; k < kierrokset && p.size() > 2; ++k) {
    std::vector<P> q{p.front()};
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      q.push_back({0.75 * p[i].x + 0.25 * p[i + 1].x, 0.75 * p[i].z + 0.25 * p[i + 1].z});
      q.push_back({0.25 * p[i].x + 0.75 * p[i + 1].x, 0.25 * p[i].z + 0.75 * p[i + 1].z});
    }
    q.push_back(p.back());
    p = q;
  }
  return p;
}
std::vector<P> tasavali(const std::vector<P>& p, double vali) {
  std::vector<P> r{p.front()};
  double jaljella = vali;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    double l = pituus(p[i], p[i + 1]), t = 0;
    while (l - t >= jaljella) {
      t += jaljella;
      r.push_back({p[i].x + (p[i + 1].x - p[i].x) * t / l, p[i].z + (p[i + 1].z - p[i].z) * t / l});
      jaljella = vali;
    }
    jaljella -= l - t;
  }
  if (pituus(r.back(), p.back()) > 0.3 * vali) r.push_back(p.back());
  return r;
}

struct Tie {
  std::string nimi;
  std::vector<P> pisteet;
  bool suljettu = false;
  int osia = 1;
};

const char* kHarjut[] = {"Harjutie", "Kangastie", "Hiekkaharjuntie"};
const char* kMetsat[] = {"Metsäautotie", "Suontie", "Korventie", "Kuusikontie", "Mäntykankaantie", "Rämeentie",
                         "Tervakankaantie", "Lahnasuontie", "Karhunpolku", "Kettukorventie"};

// The villages the place tables name, the largest scale class first, kept apart so the
// network joins neighbours rather than every house.
std::vector<terrain::TableVillage> kylat(const std::filesystem::path& taulut, size_t enintaan) {
  auto kaikki = terrain::readTableVillages(taulut);
  std::stable_sort(kaikki.begin(), kaikki.end(), [](const auto& a, const auto& b) { return a.scale > b.scale; });
  std::vector<terrain::TableVillage> r;
  for (const auto& v : kaikki) {
    bool vapaa = std::all_of(r.begin(), r.end(), [&](const auto& q) { return pituus({v.at.x, v.at.z}, {q.at.x, q.at.z}) >= 650; });
    if (vapaa && r.size() < enintaan) r.push_back(v);
  }
  return r;
}

// The road to a village is named after it: "Orvantokylä" -> "Orvantokyläntie".
std::string kylantie(const std::string& kyla) {
  const std::pair<const char*, const char*> paatteet[] = {{"mäki", "mäentie"}, {"ranta", "rannantie"},
                                                          {"niemi", "niementie"}, {"kylä", "kyläntie"}};
  for (auto [paate, tie] : paatteet)
    if (kyla.ends_with(paate)) return kyla.substr(0, kyla.size() - std::strlen(paate)) + tie;
  return kyla + "ntie";
}

// Esker crests, as the painter paints them: the pieces clear of the water and high enough.
std::vector<std::vector<P>> harjut() {
  std::vector<std::vector<P>> r;
  for (const auto& harju : terrain::eskerCrests(maasto->g)) {
    std::vector<P> nyt;
    for (size_t k = 0; k < harju.size(); ++k) {
      P p{harju[k].x, harju[k].z};
      bool sisalla = p.x > kX0 + kReunavara && p.x < kX1 - kReunavara && p.z > kZ0 + kReunavara && p.z < kZ1 - kReunavara;
      bool harjulla = sisalla && !vettaLahella(p, kRantavara) && korkeus(p) > maasto->pinta + 0.05;
      if (harjulla) nyt.push_back(p);
      if ((!harjulla || k + 1 == harju.size()) && nyt.size() > 40) r.push_back(nyt);
      if (!harjulla) nyt.clear();
    }
  }
  return r;
}

// Roads with every stretch over a lake longer than a bridge cut out; the pieces keep their
// road's name and kind.
std::vector<Tie> kuivina(const std::vector<Tie>& tiet) {
  std::vector<Tie> r;
  for (const Tie& t : tiet) {
    std::vector<P> pala;
    size_t markat = 0, ajo = 0;  // wet points at the end of pala; length of the wet run so far
    auto paata = [&] {
      pala.resize(pala.size() - markat);
      if (pala.size() >= 2) {
        Tie u = t;
        u.pisteet = pala;
        r.push_back(u);
      }
      pala.clear();
      markat = 0;
    };
    for (P p : t.pisteet) {
      if (!vetta(p)) {
        pala.push_back(p);
        markat = ajo = 0;
      } else if ((++ajo + 1) * kPistevali > kSiltaEnintaan) {
        paata();
      } else if (!pala.empty()) {
        pala.push_back(p);
        ++markat;
      }
    }
    paata();
  }
  return r;
}

// Model position -> latitude and longitude: Newton's method on the application's conversion.
struct Muunnos {
  GeoRecord g = Muuttujat::geoRecord();
  float kn = Muuttujat::ero_n / Muuttujat::ero_N, ke = Muuttujat::ero_e / Muuttujat::ero_E;
  std::pair<double, double> maantieteelliseksi(P p) const {
    double N = Muuttujat::center_N, E = Muuttujat::center_E;
    for (int k = 0; k < 8; ++k) {
      auto f = [&](double n, double e) {
        GeoModelPoint m = geoToModel(g, static_cast<float>(n), static_cast<float>(e), kn, ke);
        return std::pair<double, double>(m.x - p.x, m.z - p.z);
      };
      const double h = 1e-3;
      auto [fx, fz] = f(N, E);
      auto [ax, az] = f(N + h, E);
      auto [bx, bz] = f(N, E + h);
      double a = (ax - fx) / h, b = (bx - fx) / h, c = (az - fz) / h, d = (bz - fz) / h, det = a * d - b * c;
      N -= (d * fx - b * fz) / det;
      E -= (-c * fx + a * fz) / det;
    }
    return {N, E};
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: maasto-road-sample CONTENT_DIR OUT\n");
    return 2;
  }
  Maasto m;
  std::vector<terrain::TableVillage> kylaTaulu;
  try {
    m.g = terrain::readGeoparkGround(argv[1]);
    kylaTaulu = kylat(std::filesystem::path(argv[1]) / "resources", 24);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "maasto-road-sample: %s\n", e.what());
    return 1;
  }
  m.paikka = terrain::geoparkPlace(m.g);
  m.pinta = (m.paikka.waterLevel - m.g.low) / (m.g.high - m.g.low);
  maasto = &m;
  Muuttujat::reset();
  Muuttujat::selectEdition("Geopark");
  Muuttujat::fillEditionBlock(nullptr, 0, 0);
  Muunnos muunnos;
  PJ_CONTEXT* ctx = proj_context_create();
  PJ* pj0 = proj_create_crs_to_crs(ctx, "EPSG:4326", "EPSG:3067", nullptr);
  PJ* pj = pj0 ? proj_normalize_for_visualization(ctx, pj0) : nullptr;
  if (!pj) {
    std::fprintf(stderr, "maasto-road-sample: PROJ has no EPSG:4326 -> EPSG:3067\n");
    return 1;
  }

  Ruudukko ruudukko;
  std::vector<Tie> tiet;
  std::vector<P> kyla;
  for (const auto& v : kylaTaulu) kyla.push_back({v.at.x, v.at.z});
  // Village roads: each village to its two nearest, as one road named after the first.
  std::vector<std::pair<size_t, size_t>> parit;
  for (size_t a = 0; a < kyla.size(); ++a) {
    std::vector<size_t> j;
    for (size_t b = 0; b < kyla.size(); ++b)
      if (b != a) j.push_back(b);
    std::sort(j.begin(), j.end(), [&](size_t u, size_t v) { return pituus(kyla[a], kyla[u]) < pituus(kyla[a], kyla[v]); });
    for (size_t t = 0; t < std::min<size_t>(2, j.size()); ++t) {
      std::pair<size_t, size_t> pari(std::min(a, j[t]), std::max(a, j[t]));
      if (std::find(parit.begin(), parit.end(), pari) == parit.end()) parit.push_back(pari);
    }
  }
  for (auto [a, b] : parit) {
    auto polku = ruudukko.polku(kyla[a], kyla[b]);
    if (polku.size() < 2) continue;
    Tie t{kylantie(kylaTaulu[a].name), tasavali(pehmenna(polku, 3), kPistevali)};
    t.osia = 1 + kokonais(3);  // exported in one to three pieces
    t.suljettu = kokonais(12) == 0;
    tiet.push_back(t);
  }
  // Ridge roads.
  int h = 0;
  for (auto& harju : harjut()) tiet.push_back({kHarjut[h++ % 3], tasavali(pehmenna(harju, 2), kPistevali), false, 2});
  // Forest roads: from a point of a village road into the woods, bending with the ground.
  const size_t paatiet = tiet.size();
  for (int i = 0; i < 420; ++i) {
    const Tie& isanta = tiet[static_cast<size_t>(kokonais(static_cast<int>(paatiet)))];
    P a = isanta.pisteet[static_cast<size_t>(kokonais(static_cast<int>(isanta.pisteet.size())))];
    double suunta = tasan() * 6.2832, l = 80 + tasan() * 320;
    std::vector<P> p{a};
    for (double s = 0; s < l; s += 20) {
      suunta += (tasan() - 0.5) * 0.5;
      P q{p.back().x + 20 * std::cos(suunta), p.back().z + 20 * std::sin(suunta)};
      if (vettaLahella(q, kRantavara) || q.x < kX0 + kReunavara || q.x > kX1 - kReunavara || q.z < kZ0 + kReunavara || q.z > kZ1 - kReunavara) break;
      p.push_back(q);
    }
    if (p.size() < 4) continue;
    std::string nimi = kokonais(3) == 0 ? "Indeksi: " + std::to_string(40000 + i * 7) : kMetsat[kokonais(static_cast<int>(std::size(kMetsat)))];
    tiet.push_back({nimi, tasavali(pehmenna(p, 2), kPistevali), kokonais(20) == 0, 1});
  }
  tiet = kuivina(tiet);

  std::FILE* f = std::fopen(argv[2], "wb");
  if (!f) {
    std::fprintf(stderr, "maasto-road-sample: cannot write %s\n", argv[2]);
    return 1;
  }
  std::fprintf(f, "AINEISTO=Tiestö, näyte\nKOORDJARJ=ETRS-TM35FIN\n");
  size_t tunnus = 1000, pisteita = 0;
  for (size_t i = 0; i < tiet.size(); ++i) {
    const Tie& t = tiet[i];
    if (i % 97 == 5) std::fprintf(f, "TEKSTI=\nKOHDELUOKKA=12316\n3400000.0,7150000.0,0\n");  // nameless: skipped
    size_t osa = 0, paloja = static_cast<size_t>(t.osia), n = t.pisteet.size();
    for (size_t k = 0; k < paloja; ++k) {
      size_t alku = k * (n - 1) / paloja, loppu = (k + 1) * (n - 1) / paloja;
      if (loppu <= alku) continue;
      std::fprintf(f, "TEKSTI=%s\nTUNNUS=%zu\nKOHDELUOKKA=%d\n", t.nimi.c_str(), tunnus++, t.nimi.starts_with("Indeksi") ? 12316 : 12141);
      if (t.suljettu && osa == 0) std::fprintf(f, "KUOLHETKI=20%02d0%d01\n", 10 + kokonais(12), 1 + kokonais(9));
      // Pieces share their meeting point, so the join can make them one road again.
      for (size_t j = alku; j <= loppu; ++j) {
        auto [N, E] = muunnos.maantieteelliseksi(t.pisteet[j]);
        PJ_COORD c = proj_trans(pj, PJ_FWD, proj_coord(E, N, 0, 0));
        std::fprintf(f, "%.1f,%.1f,%.1f\n", c.xy.x, c.xy.y, 95 + 150 * korkeus(t.pisteet[j]));
        ++pisteita;
      }
      ++osa;
    }
  }
  std::fclose(f);
  proj_destroy(pj);
  proj_destroy(pj0);
  proj_context_destroy(ctx);
  std::printf("%s: %zu roads, %zu points\n", argv[2], tiet.size(), pisteita);
  return 0;
}
