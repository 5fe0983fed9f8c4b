// The table loader on a small scene: the stages and their counter, the text format (carriage
// returns, a missing final line feed), the skip, the start guard, and a stage that fails.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>

#include "app/config/number_parser.hpp"
#include "app/controller/testi.hpp"
#include "app/core/register.hpp"
#include "app/places/grid.hpp"
#include "app/places/table_text.hpp"
#include "app/places/tekstilataus.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/object.hpp"

namespace {

std::string miinusykkoset(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "-1\n";
  return s;
}

// A scene with the controller and the loader, tables of at most 8 rows (the fine grid 12),
// and every table as a resource of its own; nothing is read from disk.
struct Kohtaus {
  engine::Engine e;
  Testi* t = nullptr;
  tekstilataus* l = nullptr;
  std::map<std::string, std::string> taulut{
      // Places with Windows line ends, roads without: both are the format.
      {"PaikatN", "10.5\r\n-3,25\r\n7\r\n"},
      {"PaikatE", "1.5\r\n2.5\r\n3.5\r\n"},
      {"PaikatNimi", "Äijälampi\r\nKivijärvi\r\nOrvanto\r\n"},
      {"PaikatMittakaava", "500000\r\n25000\r\n100000\r\n"},
      {"PaikatKorkeus", "120\r\n-7.9\r\n99\r\n"},
      {"PaikatTyyppi", "410\r\n400\r\n110\r\n"},
      {"Koordruud50", "0\n" + miinusykkoset(2499)},
      {"Uloimmatkoordinaatit", "10.5\n3.5\n-3.25\n1.5\n"},
      {"tienimet", "Harjutie\nKylätie\n"},
      {"tiealku", "0\n2\n"},
      {"tieruudut", "-1\n0\n1\n70000\n"},
      {"tiekoordN", "1\n2\n3\n4\n"},
      {"tiekoordE", "5\n6\n7\n8\n"},
      {"tiekoordTieInd", "0\n0\n1\n1\n"},
      {"tiekoordTieSisJarj", "1\n-2\n3\n-2\n"},
      {"tiekoordruud50", "0\n" + miinusykkoset(2499)},
      {"tieuloimmatkoordinaatit", "4\n8\n1\n5\n"},
  };

  Kohtaus() {
    registerAppComponents();
    e.resources.setRoot("/nonexistent");
    engine::Scene& s = e.newScene();
    t = &s.create("Vaarorinne").add<Testi>();
    l = &s.create("Tekstinesittely").add<tekstilataus>();
    for (auto* v : {&t->PaikatN, &t->PaikatE, &t->tiekoordN, &t->tiekoordE}) v->resize(8);
    for (auto* v : {&t->PaikatMittakaava, &t->PaikatKorkeus, &t->tiealku, &t->tiekoordTieInd, &t->tiekoordTieSisJarj})
      v->resize(8);
    t->PaikatNimi.resize(8);
    t->PaikatTyyppi.resize(8);
    t->tieruudut.resize(12, 7);
  }
  void aloita() {
    e.resources.clearOverrides();
    for (const auto& [nimi, teksti] : taulut) e.resources.overrideText(nimi, teksti);
    e.tasks.start(l->lataatekstit(), "lataatekstit");
  }
  bool kaynnissa() const { return e.tasks.isRunning("lataatekstit"); }
  // Frames until the loader is gone (a bound keeps a broken loader from hanging the test).
  void loppuun() {
    for (int i = 0; i < 40 && kaynnissa(); ++i) e.frame();
  }
};

struct Lataus : ::testing::Test, Kohtaus {};

TEST_F(Lataus, StagesFillEveryTableOneFramePerStage) {
  aloita();
  EXPECT_EQ(Testi::latausvaihe, 1);  // the first stage runs at once
  std::vector<int> vaiheet;
  while (kaynnissa()) {
    e.frame();
    vaiheet.push_back(Testi::latausvaihe);
  }
  EXPECT_EQ(vaiheet, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 13, 14, 15, 16, 18}));
  EXPECT_EQ(Testi::paikattietladattu, 1);
  EXPECT_EQ(Testi::kaytylatausrutiini, 1);

  EXPECT_EQ(t->PaikatN, (std::vector<float>{10.5f, -3.25f, 7}));
  EXPECT_EQ(t->PaikatNimi[0], "Äijälampi\r");  // a name is the whole line
  EXPECT_EQ(t->PaikatKorkeus, (std::vector<int>{120, -7, 99}));  // truncated toward zero
  EXPECT_EQ(t->PaikatTyyppi[2], "110\r");
  EXPECT_EQ(t->tiealku, (std::vector<int>{0, 2}));
  // 70000 keeps its low 16 bits; the cells the file leaves out have no road.
  EXPECT_EQ(t->tieruudut, (std::vector<int16_t>{-1, 0, 1, static_cast<int16_t>(70000), -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(t->tiekoordTieSisJarj, (std::vector<int>{1, -2, 3, -2}));
  EXPECT_EQ(Testi::tieNimet, (std::vector<std::string>{"Harjutie", "Kylätie"}));
  EXPECT_EQ(Testi::pohjoisin, 10.5f);
  EXPECT_EQ(Testi::lantisin, 1.5f);
  EXPECT_EQ(Testi::tieitaisin, 8.0f);
  ASSERT_EQ(Testi::Koordruud50.size(), 2500u);

  // A grid that is -1 everywhere but line 0 = 0 makes the whole table one cell.
  EXPECT_EQ(paikat::ruudunRivit(Testi::Koordruud50, 0, static_cast<int>(t->PaikatN.size())), std::make_pair(0, 3));
  EXPECT_EQ(paikat::ruudunRivit(Testi::Koordruud50, 1, 3), std::make_pair(0, 0));
}

TEST_F(Lataus, TextAfterTheLastLineFeedIsNotARow) {
  taulut["PaikatN"] = "1\n2\n3";
  taulut["PaikatNimi"] = "A\nB\nC";
  aloita();
  loppuun();
  EXPECT_EQ(t->PaikatN, (std::vector<float>{1, 2}));
  EXPECT_EQ(t->PaikatNimi, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Testi::paikattietladattu, 1);
}

TEST_F(Lataus, SkipDuringStageFiveKeepsWhatWasReadAndLeavesTheFeaturesOff) {
  aloita();
  while (Testi::latausvaihe < 5) e.frame();
  // The loading screen's Skip.
  Testi::ohitetaanpaikkatiedata = 1;
  Testi::kaytylatausrutiini = 1;
  e.frame();
  EXPECT_FALSE(kaynnissa());
  EXPECT_EQ(Testi::latausvaihe, 5);
  EXPECT_EQ(t->PaikatN.size(), 3u);
  EXPECT_EQ(t->PaikatE.size(), 3u);
  EXPECT_EQ(t->PaikatNimi, std::vector<std::string>(8));  // never read
  EXPECT_EQ(Testi::paikattietladattu, 0);
}

TEST_F(Lataus, ASecondStartDoesNothing) {
  aloita();
  loppuun();
  taulut["PaikatN"] = "99\n";
  aloita();
  EXPECT_FALSE(kaynnissa());
  loppuun();
  EXPECT_EQ(t->PaikatN[0], 10.5f);
  EXPECT_EQ(Testi::latausvaihe, 18);
}

// Each fault ends the loader at its stage, with one line naming the table; what earlier
// stages read stays, and the loading screen waits for Skip.
TEST(LatausVirhe, AFaultyTableStopsTheLoaderAtItsStage) {
  struct Tapaus {
    const char* taulu;
    const char* teksti;  // null: the resource is missing
    int vaihe;           // the counter the loader stops at
    const char* loki;
  } tapaukset[] = {
      {"tiealku", nullptr, 0, "table resource \"tiealku\" is missing"},
      {"tiekoordN", nullptr, 11, "table resource \"tiekoordN\" is missing"},
      {"PaikatMittakaava", "1\n\n3\n", 6, "PaikatMittakaava: line 2: cannot read as a number \"\""},
      {"PaikatN", "1\n2\n3\n4\n5\n6\n7\n8\n9\n", 3, "PaikatN: more lines than the 8 rows"},
      {"tiealku", "1\n1e5\n", 1, "tiealku: line 2: no integer \"1e5\""},
      {"tieuloimmatkoordinaatit", "1\n2\n", 16, "tieuloimmatkoordinaatit: 2 lines, 4 expected"},
  };
  for (const Tapaus& c : tapaukset) {
    Kohtaus k;
    if (c.teksti) k.taulut[c.taulu] = c.teksti;
    else k.taulut.erase(c.taulu);
    engine::LogCapture log(true);
    k.aloita();
    k.loppuun();
    EXPECT_FALSE(k.kaynnissa()) << c.taulu;
    EXPECT_EQ(Testi::latausvaihe, c.vaihe) << c.taulu;
    EXPECT_EQ(log.count(c.loki), 1u) << c.taulu;
    EXPECT_EQ(Testi::paikattietladattu, 0) << c.taulu;
    EXPECT_EQ(Testi::kaytylatausrutiini, 0) << c.taulu;
    if (c.vaihe > 3) {
      EXPECT_EQ(k.t->PaikatN.size(), 3u) << c.taulu;
    }
  }
}

// The tight reader gives what muunnaDesimaaliksi gives, bit for bit, and fails where it fails.
TEST(TaulukkoLuku, SameValueAsTheNumberParser) {
  std::vector<std::string> tekstit = {"64.600193", "64,600193", "-0,5", "-7", "7", "1.05", "12,5;", "12.5\r",
                                      "12.5;;", "1. 5", "1,234.5", "", "-", ".5", "3.", "3.\r", "-0", "-0.0",
                                      "2147483647", "2147483648", "-2147483648", "0000000000012", "1.0000000000000000001",
                                      "123456789012345678.5", "12\r", "12\r\r", " 12", "+5", "5.-3", "1e5", "1.5e3",
                                      "Äijä", "0.1234567890123456789", "99999999999999999999.1"};
  std::mt19937 rng(7);
  const std::string merkit = "0123456789.,-\r ;";
  for (int i = 0; i < 20000; ++i) {
    std::string s;
    const int n = static_cast<int>(rng() % 12);
    for (int j = 0; j < n; ++j) s += merkit[rng() % (j == 0 ? merkit.size() : 10 + 3)];
    tekstit.push_back(s);
  }
  for (const std::string& s : tekstit) {
    float odotettu = 0, saatu = 0;
    bool odotettuOk = true, saatuOk = true;
    try { odotettu = muunnaDesimaaliksi(s); } catch (const NumberFormatError&) { odotettuOk = false; }
    try { saatu = paikat::lueLuku(s); } catch (const NumberFormatError&) { saatuOk = false; }
    ASSERT_EQ(saatuOk, odotettuOk) << '"' << s << '"';
    if (odotettuOk) {
      ASSERT_EQ(std::memcmp(&saatu, &odotettu, sizeof saatu), 0) << s;
    }
    // An integer column reads the same value truncated, or fails on the same line.
    if (s.find('\n') != std::string::npos) continue;
    int luku = 0;
    const bool kokonainen = odotettuOk && odotettu > -2147483904.0f && odotettu < 2147483648.0f;
    const std::string sarake = "5\n" + s + "\n";
    try {
      int kohde[2];
      paikat::lueLuvut(sarake, std::span<int>(kohde), "t");
      luku = kohde[1];
      ASSERT_TRUE(kokonainen) << '"' << s << '"';
      ASSERT_EQ(luku, static_cast<int>(odotettu)) << '"' << s << '"';
    } catch (const TaulukkoVirhe& v) {
      ASSERT_FALSE(kokonainen) << '"' << s << '"';
      ASSERT_EQ(std::string(v.what()).rfind("t: line 2: ", 0), 0u) << v.what();
    }
  }
}

}  // namespace
