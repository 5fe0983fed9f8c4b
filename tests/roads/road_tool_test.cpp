// The road preparation tool: reading the export, the sort with its chains and joins, the
// grid, the conversion against PROJ, and the packaged tables rebuilt from the sample export.
#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <filesystem>

#include "app/config/number_parser.hpp"
#include "app/places/tools/roads/chains.hpp"
#include "app/places/tools/roads/fine_grid.hpp"
#include "app/places/tools/roads/road_export.hpp"
#include "app/places/tools/roads/road_grid.hpp"
#include "app/places/tools/roads/table_files.hpp"
#include "engine/core/log.hpp"
#include "tests/roads/road_fixture.hpp"

using namespace tiet;

namespace {

// The points of road r walked from its first row.
std::vector<std::pair<std::string, std::string>> kavele(const LajitellutTiet& t, int r) {
  std::vector<std::pair<std::string, std::string>> p;
  for (int i = t.alku[static_cast<size_t>(r)]; i >= 0; i = t.seuraava[static_cast<size_t>(i)]) {
    EXPECT_EQ(t.tieInd[static_cast<size_t>(i)], r);
    p.emplace_back(t.N[static_cast<size_t>(i)], t.E[static_cast<size_t>(i)]);
    if (p.size() > t.N.size()) break;
  }
  return p;
}

}  // namespace

TEST(RoadExport, RecordsPointsAndSkipsWhatIsNoRoad) {
  engine::LogCapture log(true);
  const char* vienti =
      "1000.0,2000.0,5\n"           // before the first named road
      "TEKSTI=Kuusitie\n"
      "KOHDELUOKKA=12141\n"
      "430000.5,7160000.25,3\n"
      "KUOLHETKI=20190101\n"
      "123\n"                       // too short
      "430010,7160010,3\n"
      "TEKSTI=\n"                   // nameless: skipped up to the next named road
      "430020,7160020,3\n"
      "TEKSTI=Harjutie\r\n"
      "430030,7160030,3\r\n";
  const Tasomuunnin m = geoparkinMuunnin();
  RaakaTiet r = tiestoparserointi(vienti, m);
  EXPECT_EQ(r.nimet, (std::vector<std::string>{"Kuusitie", "Harjutie"}));
  ASSERT_EQ(r.N.size(), 3u);
  // Easting is the first field and northing the second.
  Tasopiste p = m(7160000.25, 430000.5);
  EXPECT_EQ(r.N[0], yleismuoto(p.n));
  EXPECT_EQ(r.E[0], yleismuoto(p.e));
  EXPECT_LT(std::abs(p.n), 2102.0f);
  EXPECT_LT(std::abs(p.e), 2399.0f);
  EXPECT_EQ(r.tieInd, (std::vector<std::string>{"0", "0", "1"}));
  EXPECT_EQ(r.seuraava, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(r.edellinen, (std::vector<std::string>{"-1", "0", "-1"}));
  EXPECT_TRUE(log.contains("KUOLHETKI, rivi 1!!"));
  EXPECT_TRUE(log.contains("Tiestötestilaskuri: 2"));
  EXPECT_EQ(tiestotesti(vienti), 12u);
  EXPECT_THROW(tiestoparserointi("TEKSTI=A\n7160000,4e5,1\n", m), NumberFormatError);
}

TEST(RoadChains, SameNameChainsMeetingEndToStartBecomeOneRoad) {
  engine::LogCapture log(true);
  // "Kuusitie" comes in two pieces meeting at (10, 10); "Mäntytie" starts there too but has
  // another name; the second "Kuusitie" piece also starts a spur nobody joins.
  RaakaTiet r = raaka({"Kuusitie", "Mäntytie", "Kuusitie"}, {{0, 90, 90},
                                                            {0, 50, 50},
                                                            {0, 10, 10},
                                                            {1, 10, 10},
                                                            {1, 90, 10},
                                                            {2, 10, 10},
                                                            {2, 10, 90},
                                                            {2, 50, 90}});
  for (Liitos l : {Liitos::Neliollinen, Liitos::Hajautus}) {
    LajitellutTiet t = lajitteleKoordinaatit(r, l);
    ASSERT_EQ(t.nimet, (std::vector<std::string>{"Kuusitie", "Mäntytie"})) << static_cast<int>(l);
    std::vector<std::pair<std::string, std::string>> kuusitie{{"90", "90"}, {"50", "50"}, {"10", "10"},
                                                              {"10", "10"}, {"10", "90"}, {"50", "90"}};
    int k = t.nimet[0] == "Kuusitie" ? 0 : 1;
    EXPECT_EQ(kavele(t, k), kuusitie);
    EXPECT_EQ(kavele(t, 1 - k).size(), 2u);
    EXPECT_EQ(t.liitokset, 1);
    EXPECT_EQ(t.ketju.back(), 8);
  }
}

TEST(RoadChains, HashJoinWritesWhatThePlainPassWrites) {
  engine::LogCapture log(true);
  // Pieces of one road meeting in several cells, a ring road, and same-point starts of
  // other names: every counter and column must come out the same.
  std::vector<std::tuple<int, float, float>> p;
  std::vector<std::string> nimet;
  for (int tie = 0; tie < 12; ++tie) {
    nimet.push_back(tie % 3 == 2 ? "Sivutie" : "Valtatie");
    // Each piece starts where the one before it ended.
    for (int i = 0; i <= 6; ++i) p.push_back({tie, 5.0f + 9 * tie + 1.5f * i, 3.0f + 24 * tie + 4 * i});
  }
  nimet.push_back("Kehätie");  // a ring: its end meets its own start
  for (float a : {0.0f, 1.0f, 2.0f, 3.0f, 0.0f}) p.push_back({12, 60 + 10 * std::cos(a * 1.5f), 60 + 10 * std::sin(a * 1.5f)});
  RaakaTiet r = raaka(nimet, p);
  LajitellutTiet a = lajitteleKoordinaatit(r, Liitos::Neliollinen);
  LajitellutTiet b = lajitteleKoordinaatit(r, Liitos::Hajautus);
  EXPECT_GT(a.liitokset, 0);
  EXPECT_EQ(a.nimet, b.nimet);
  EXPECT_EQ(a.alku, b.alku);
  EXPECT_EQ(a.ketju, b.ketju);
  EXPECT_EQ(a.N, b.N);
  EXPECT_EQ(a.E, b.E);
  EXPECT_EQ(a.tieInd, b.tieInd);
  EXPECT_EQ(a.seuraava, b.seuraava);
  EXPECT_EQ(a.edellinen, b.edellinen);
  EXPECT_EQ(a.temptesti, b.temptesti);
  EXPECT_EQ(std::tie(a.ketjunpaat, a.liitokset, a.loytolaskuri0), std::tie(b.ketjunpaat, b.liitokset, b.loytolaskuri0));
  // Every road, the ring too, is walkable from a start and covers all points once.
  size_t yhteensa = 0;
  for (size_t k = 0; k < a.alku.size(); ++k) yhteensa += kavele(a, static_cast<int>(k)).size();
  EXPECT_EQ(yhteensa, p.size());
  EXPECT_EQ(std::count(a.nimet.begin(), a.nimet.end(), "Kehätie"), 1);
}

TEST(RoadChains, ExponentCoordinateBecomesZeroAndCellsSortStably) {
  engine::LogCapture log(true);
  RaakaTiet r = raaka({"A", "B"}, {{0, 100, 100}, {0, 0, 0}, {0, 100, 0.5f}, {1, 99, 99}, {1, 50, 50}});
  r.E[1] = "1E-05";
  LajitellutTiet t = lajitteleKoordinaatit(r);
  EXPECT_EQ(t.elukulaskuri, 1);
  EXPECT_TRUE(log.contains("elukulaskuri: 1"));
  // Row 0 holds the largest n: the two points of cell 0 (n 100, e 0.5 then the road B's
  // 99, 99 is in cell 49) keep input order; the smallest n goes to row 49.
  EXPECT_EQ(t.N.front(), "100");
  EXPECT_EQ(t.E.front(), "0.5");
  EXPECT_EQ(t.N.back(), "0");
  EXPECT_EQ(t.E.back(), "0");
  Tieruudukko g = ruudukoi(t.N, t.E);
  EXPECT_EQ(g.ruudut[0], 0);
  EXPECT_EQ(g.ruudut[49], 1);
  EXPECT_EQ(g.ruudut[49 * 50], 4);
  EXPECT_EQ(laajuusRivit(g.laajuus), (std::vector<std::string>{"100", "100", "0", "0"}));
}

TEST(RoadGrid, UnsortedRowsLeaveLaterCellsUnrecorded) {
  engine::LogCapture log(true);
  // Rows in cells 2450, 0, 49: after 2450 no lower cell is recorded.
  Tieruudukko g = ruudukoi({"0", "100", "100"}, {"0", "0", "100"});
  EXPECT_EQ(g.ruudut[2450], 0);
  EXPECT_EQ(g.ruudut[0], -1);
  EXPECT_EQ(g.ruudut[49], -1);
}

// koordmuunnos against PROJ's EPSG:3067 -> EPSG:4326 over the geopark area.
TEST(RoadProjection, AgreesWithProjWithinAMetreOverTheGeopark) {
  PJ_CONTEXT* ctx = proj_context_create();
  PJ* pj = proj_create_crs_to_crs(ctx, "EPSG:3067", "EPSG:4326", nullptr);
  ASSERT_NE(pj, nullptr);
  double suurin = 0;
  // The geopark terrain spans about 64.22 ... 64.98 N and 25.5 ... 27.5 E.
  for (double N = 7120000; N <= 7210000; N += 5000)
    for (double E = 400000; E <= 500000 + 100000; E += 5000) {
      PJ_COORD c = proj_trans(pj, PJ_FWD, proj_coord(E, N, 0, 0));  // EPSG:4326 gives latitude first
      Maantieteellinen g = koordmuunnos(N, E);
      const double metriaAsteella = 111320;
      double dN = (g.N - c.lp.lam) * metriaAsteella;
      double dE = (g.E - c.lp.phi) * metriaAsteella * std::cos(c.lp.lam * M_PI / 180);
      suurin = std::max(suurin, std::hypot(dN, dE));
    }
  proj_destroy(pj);
  proj_context_destroy(ctx);
  RecordProperty("largest_difference_m", std::to_string(suurin));
  std::printf("koordmuunnos vs PROJ: largest difference %.3f m\n", suurin);
  EXPECT_LT(suurin, 1.0);
}

// The packaged road tables are what the tool makes of the committed sample export.
TEST(RoadTables, PackagedTablesRebuildFromTheSampleExport) {
  engine::LogCapture log(true);
  namespace fs = std::filesystem;
  const fs::path content = MAASTO_CONTENT_DIR;
  RaakaTiet r = tiestoparserointi(lueTiedosto(content / "sources/tiet_work.txt"), geoparkinMuunnin());
  LajitellutTiet t = lajitteleKoordinaatit(r);
  EXPECT_GT(t.liitokset, 0);
  EXPECT_GE(t.nimet.size(), 300u);
  auto res = [&](const char* nimi) { return lueRivit(content / "resources" / nimi); };
  EXPECT_EQ(res("tienimet.txt"), t.nimet);
  EXPECT_EQ(res("tiealku.txt"), tekstiksi(t.alku));
  EXPECT_EQ(res("tiekoordN.txt"), t.N);
  EXPECT_EQ(res("tiekoordE.txt"), t.E);
  EXPECT_EQ(res("tiekoordTieInd.txt"), tekstiksi(t.tieInd));
  EXPECT_EQ(res("tiekoordTieSisJarj.txt"), tekstiksi(t.seuraava));
  Tieruudukko g = ruudukoi(t.N, t.E);
  EXPECT_EQ(res("tiekoordruud50.txt"), tekstiksi(g.ruudut));
  EXPECT_EQ(res("tieuloimmatkoordinaatit.txt"), laajuusRivit(g.laajuus));
  // The fine grid from the tables as they are read back.
  Tietaulut luettu = lueTietaulut(content / "resources");
  std::string nimi;
  auto ruudut = pienruudutusKaikki(luettu.verkko(), kHienoRivit, kHienoSarakkeet, geoparkinPudotus(), nimi);
  EXPECT_EQ(lueTiedosto(content / "resources/tieruudut.txt"), tieruudutTeksti(ruudut));
}
