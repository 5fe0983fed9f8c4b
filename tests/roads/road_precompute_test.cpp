// The fine road grid computed inside the program, one cell per frame on the geopark terrain,
// against the road tool's batch mode over the same small grid of a fixture network.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <unistd.h>

#include "app/controller/testi.hpp"
#include "app/places/road_precompute.hpp"
#include "app/places/tools/roads/chains.hpp"
#include "app/places/tools/roads/fine_grid.hpp"
#include "app/places/tools/roads/road_grid.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "shell/scenario/editions.hpp"
#include "tests/roads/road_fixture.hpp"

using namespace tiet;
namespace fs = std::filesystem;

namespace {

constexpr int kRivit = 30, kSarakkeet = 36;

// Roads near the middle of the geopark model in points 1.5 units apart, so a road has
// several points in each grid cell: one along a row of cell centres, one along a column of
// them (stopping short of the first), a winding one, and an index road along the first row
// of centres, with two short roads in the corners setting the extents so that the 30 x 36
// cells are 6 units square. Written as the final road tables into `kansio`.
void kirjoitaVerkko(const fs::path& kansio) {
  std::vector<std::tuple<int, float, float>> p;  // road, n, e
  for (float e = -100; e <= 100; e += 1.5f) p.push_back({0, 33, e});
  for (float n = -85; n <= 20; n += 1.5f) p.push_back({1, n, -33});
  for (float e = -100; e <= 100; e += 1.5f) p.push_back({2, -50 + 0.4f * e + 8 * std::sin(e / 20), e});
  for (float e = -100; e <= 100; e += 1.5f) p.push_back({3, -87, e});
  p.insert(p.end(), {{4, -90, -108}, {4, -89, -107}, {5, 90, 108}, {5, 89, 107}});
  LajitellutTiet t = lajitteleKoordinaatit(raaka({"Kuusitie", "Harjutie", "Mutkatie", "Indeksi: 7", "Reunatie", "Reunatie"}, p));
  Tieruudukko g = ruudukoi(t.N, t.E);
  auto kirjoita = [&](const char* nimi, const std::vector<std::string>& rivit) {
    kirjoitaRivit(kansio / nimi, rivit);
  };
  kirjoita("tienimet.txt", t.nimet);
  kirjoita("tiealku.txt", tekstiksi(t.alku));
  kirjoita("tiekoordN.txt", t.N);
  kirjoita("tiekoordE.txt", t.E);
  kirjoita("tiekoordTieInd.txt", tekstiksi(t.tieInd));
  kirjoita("tiekoordTieSisJarj.txt", tekstiksi(t.seuraava));
  kirjoita("tiekoordruud50.txt", tekstiksi(g.ruudut));
  kirjoita("tieuloimmatkoordinaatit.txt", laajuusRivit(g.laajuus));
  kirjoita("tieruudut.txt", {"-1"});
}

std::string skripti(const fs::path& verkko) {
  std::string s = "edition Geopark\ndevice android 540 960 210\nsetting-int kieli 2\n";
  for (const char* n : {"tienimet", "tiealku", "tiekoordN", "tiekoordE", "tiekoordTieInd", "tiekoordTieSisJarj",
                        "tiekoordruud50", "tieuloimmatkoordinaatit", "tieruudut"})
    s += std::string("resource ") + n + " " + (verkko / (std::string(n) + ".txt")).string() + "\n";
  return s + "wait 5\n";
}

std::vector<int16_t> solut(const fs::path& tiedosto) {
  std::vector<int16_t> r;
  for (const std::string& rivi : lueRivit(tiedosto)) r.push_back(static_cast<int16_t>(std::stoi(rivi)));
  return r;
}

long ensimmainenEro(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  auto [i, j] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return i == a.end() && j == b.end() ? -1 : i - a.begin();
}

struct Kansiot {
  fs::path juuri = fs::temp_directory_path() / ("maasto-pienruudutus-" + std::to_string(::getpid()));
  fs::path verkko = juuri / "verkko", ohjelma = juuri / "ohjelma", tyokalu = juuri / "tyokalu";
  Kansiot() {
    for (const fs::path& k : {verkko, ohjelma, tyokalu}) fs::create_directories(k);
  }
  ~Kansiot() { fs::remove_all(juuri); }
};

void aja(scenario::Runner& r, const std::string& s) {
  auto p = scenario::parseScript(s);
  ASSERT_TRUE(p.ok()) << p.error;
  ASSERT_TRUE(r.run(p.commands)) << r.error();
}

}  // namespace

TEST(RoadPrecompute, InTheProgramCellByCellAsTheBatchWritesIt) {
  engine::LogCapture log(true);
  Kansiot k;
  kirjoitaVerkko(k.verkko);
  std::ostringstream out;
  scenario::Runner r(scenario::editionRunOptions(), out);
  aja(r, skripti(k.verkko));
  engine::Engine& e = *r.engine();
  ASSERT_EQ(Testi::paikattietladattu, 1);
  Testi::tieruudutNmaara = kRivit;
  Testi::tieruudutEmaara = kSarakkeet;
  Testi::naytaTienNimi = "Indeksi: 7";  // what the crosshair showed does not steer the grid
  // Saves every 2 s: 120 frames at 60 frames a second.
  auto tila = aloitaPienruudutus(e, k.ohjelma, 2);
  ASSERT_TRUE(tila);
  const Testi& t = *e.scene().find("Vaarorinne")->get<Testi>();

  // Interrupted after 300 frames: two saves made, the cells after the second only in memory.
  aja(r, "step 300\n");
  EXPECT_LE(tila->laskettu, 300);
  EXPECT_EQ(tila->tallennuksia, 2);
  const long s = tila->tallennettu;
  EXPECT_GT(s, 200);
  EXPECT_LT(s, tila->laskettu);
  const std::vector<int16_t> kesken = solut(k.ohjelma / "tieruudut.txt");
  ASSERT_EQ(kesken.size(), static_cast<size_t>(kRivit * kSarakkeet));
  int muistissaVain = 0;
  for (long i = 0; i < kRivit * kSarakkeet; ++i) {
    const int16_t muisti = t.tieruudut[static_cast<size_t>(i)];
    if (i < s) EXPECT_EQ(kesken[static_cast<size_t>(i)], muisti) << i;
    else EXPECT_EQ(kesken[static_cast<size_t>(i)], -1) << i;
    muistissaVain += i >= s && muisti >= 0;
  }
  EXPECT_GT(muistissaVain, 0) << "the fixture puts a road in a cell computed after the last save";

  // Run to the end: the last cell is saved too, and the program stays in precompute mode.
  aja(r, "step " + std::to_string(kRivit * kSarakkeet - 300 + 5) + "\n");
  EXPECT_TRUE(tila->valmis);
  EXPECT_EQ(tila->tallennettu, kRivit * kSarakkeet);
  EXPECT_EQ(Testi::tieruudutustila, kRivit * kSarakkeet - 1);

  // The batch mode over the same tables and grid writes the same bytes.
  Tietaulut taulut = lueTietaulut(k.verkko);
  std::string nimi;
  auto ruudut = pienruudutusKaikki(taulut.verkko(), kRivit, kSarakkeet, geoparkinPudotus(), nimi);
  tallennaTieruudut(k.tyokalu, ruudut);
  EXPECT_TRUE(lueTiedosto(k.ohjelma / "tieruudut.txt") == lueTiedosto(k.tyokalu / "tieruudut.txt"))
      << "first differing cell: " << ensimmainenEro(solut(k.ohjelma / "tieruudut.txt"), ruudut);
  // Both proper roads are in the grid, often; the index road is never taken.
  std::multiset<int> tiet(ruudut.begin(), ruudut.end());
  auto solujaTiella = [&](const char* n) {
    return tiet.count(static_cast<int>(std::find(taulut.nimet.begin(), taulut.nimet.end(), n) - taulut.nimet.begin()));
  };
  EXPECT_GT(solujaTiella("Kuusitie"), 10u);
  EXPECT_GT(solujaTiella("Harjutie"), 10u);
  EXPECT_GT(solujaTiella("Mutkatie"), 10u);
  EXPECT_EQ(solujaTiella("Indeksi: 7"), 0u);
}
