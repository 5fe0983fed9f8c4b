// The menu's pure pieces: the layout quantities, the orange-image rule, the press
// sequences, the language swap, the settings bar's glide and the labels' font.
#include <gtest/gtest.h>

#include <string>

#include "app/ui/layout.hpp"
#include "app/ui/menu.hpp"
#include "app/ui/styles.hpp"
#include "app/ui/texts.hpp"
#include "engine/gui/gui.hpp"

namespace {

ui::Asettelu asettelu(float k, int W, int H, const char* painos) {
  ui::AsetteluSyote s;
  s.k = k;
  s.W = W;
  s.H = H;
  s.S = {0, 0, static_cast<float>(W), static_cast<float>(H)};
  s.asiakas = painos;
  return ui::laskeAsettelu(s);
}

TEST(MenuLayout, LogoWidthPerEditionAndDensity) {
  struct Tapaus {
    float k;
    int W;
    const char* painos;
    float leveys;
  };
  const Tapaus tapaukset[] = {
      {1, 1080, "Vaaro", 216},     // a fifth of the screen
      {1, 1080, "Geopark", 100},   // fixed in the geopark
      {0.5f, 1536, "Kupura", 340},  // a fifth is less than 170/k: raised
      {0.5f, 2048, "Selko", 409},
      {0.5f, 4000, "Vaaro", 600},  // capped at 300/k
      {1, 600, "Vaaro", 170},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(std::string(c.painos) + " " + std::to_string(c.W));
    const ui::Asettelu a = asettelu(c.k, c.W, 2 * c.W, c.painos);
    EXPECT_EQ(a.L.width, c.leveys);
    EXPECT_FLOAT_EQ(a.L.x, 10 / c.k);
  }
  EXPECT_FLOAT_EQ(asettelu(1, 1080, 1920, "Geopark").L.height, 167.5f);
  EXPECT_FLOAT_EQ(asettelu(1, 1080, 1920, "Selko").L.y, 2.16f);
  EXPECT_FLOAT_EQ(asettelu(1, 1080, 1920, "Vaaro").L.y, 0.14f * 216);
}

TEST(MenuLayout, CornerAndBottomLine) {
  const ui::Asettelu a = asettelu(0.5f, 1600, 2560, "Vaaro");
  EXPECT_EQ(a.C, (engine::GuiRect{1600 - 180, 40, 140, 140}));
  EXPECT_FLOAT_EQ(a.Yb, 2560);
  EXPECT_EQ(a.cx, 800);
  EXPECT_FLOAT_EQ(asettelu(1, 1080, 1920, "Geopark").C.y, 38);

  // iOS in landscape: the safe area's y is taken off the top elements.
  ui::AsetteluSyote s;
  s.k = 1;
  s.W = 2436;
  s.H = 1125;
  s.S = {132, 60, 2172, 1005};
  s.alusta = engine::Platform::IOS;
  s.suunta = engine::Orientation::LandscapeLeft;
  s.asiakas = "Vaaro";
  const ui::Asettelu i = ui::laskeAsettelu(s);
  EXPECT_FLOAT_EQ(i.h, 60);
  EXPECT_FLOAT_EQ(i.B, 60);
  EXPECT_FLOAT_EQ(i.C.y, 20);
  EXPECT_FLOAT_EQ(i.Yb, 60 - 60 + 1005 + 60);
}

TEST(MenuRules, OrangeImageOnlyForItsOwnMarkWhileItsTimeRuns) {
  EXPECT_TRUE(ui::oranssina(5, 1.25f, 1.1f, 5));
  EXPECT_FALSE(ui::oranssina(5, 1.25f, 1.25f, 5));  // the time has run out
  EXPECT_FALSE(ui::oranssina(6, 1.25f, 1.1f, 5));   // another button's mark
}

TEST(MenuRules, PressSequences) {
  std::string s;
  int tulos = 0;
  for (int p : {2, 5, 2, 5, 2}) EXPECT_EQ(ui::painallussarja(s, p), 0);
  tulos = ui::painallussarja(s, 5);
  EXPECT_EQ(tulos, 1);
  EXPECT_TRUE(s.empty());
  for (int p : {5, 2, 5, 2, 5}) ui::painallussarja(s, p);
  EXPECT_EQ(ui::painallussarja(s, 2), 2);
  // Any other press starts the sequence over.
  for (int p : {2, 5, 2, 5, 1}) ui::painallussarja(s, p);
  EXPECT_TRUE(s.empty());
  for (int p : {2, 5, 2, 5, 2}) ui::painallussarja(s, p);
  EXPECT_EQ(ui::painallussarja(s, 5), 1);
}

TEST(MenuRules, LanguageButtonStaysWithinFinnishAndEnglish) {
  EXPECT_EQ(ui::vaihdettuKieli(1), 2);
  EXPECT_EQ(ui::vaihdettuKieli(2), 1);
  EXPECT_EQ(ui::vaihdettuKieli(0), 2);  // before any choice: from the Finnish shown then
}

TEST(MenuRules, SettingsBarGlidesToItsEnds) {
  EXPECT_FLOAT_EQ(ui::liukuAskel(1, 241, 0.1f), 41);
  EXPECT_FLOAT_EQ(ui::liukuAskel(230, 241, 0.1f), 241);
  EXPECT_FLOAT_EQ(ui::liukuAskel(241, 241, 0.1f), 241);  // open: at rest
  EXPECT_FLOAT_EQ(ui::liukuAskel(-241, 241, 0.1f), -201);
  EXPECT_FLOAT_EQ(ui::liukuAskel(-10, 241, 0.1f), 0);
  EXPECT_FLOAT_EQ(ui::liukuAskel(0, 241, 0.1f), 0);
}

TEST(MenuLabels, FontStepsDownUntilTheLongestTextFits) {
  // A face whose letters are half the font size wide.
  auto mitta = [](const std::string& s, int koko) { return 0.5f * koko * static_cast<float>(s.size()); };
  const std::string lyhyt = "Alkuun", pitka = "Oma sijainti";  // 6 and 12 letters
  struct Tapaus {
    float leveys;
    int fontti;
  };
  const Tapaus tapaukset[] = {
      {86, 14},   // 12 letters at 14: 84
      {84.5f, 14},
      {84, 13},   // exactly as wide does not fit
      {200, 16},  // room to spare: the nominal size stays
      {1, 1},     // never below 1
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.leveys);
    EXPECT_EQ(ui::mahtuvaFontti(16, c.leveys, {&lyhyt, &pitka}, mitta), c.fontti);
  }
}

TEST(MenuLabels, EveryLabelFitsItsBoxInTheBundledFont) {
  namespace tx = ui::teksti;
  engine::Gui gui;
  engine::GuiStyle tyyli;
  tyyli.alignment = engine::TextAnchor::MiddleCenter;
  struct Laput {
    int (*fontti)(const engine::Gui&, const engine::GuiStyle&, float);
    float leveys;
    std::initializer_list<const tx::Kaksikielinen*> tekstit;
  };
  const Laput laput[] = {
      {&ui::alapalkinFontti, 90,
       {&tx::kAlkuun, &tx::kKierto, &tx::kRaahaus, &tx::kMittaus, &tx::kMonimittaus, &tx::kOmaSijainti,
        &tx::kKompassi}},
      {&ui::kohdistuksenFontti, 70, {&tx::kHaetaan, &tx::kKohdista}},
  };
  for (const Laput& l : laput)
    for (float k : {1.f, 233.f / 420, 0.5f}) {
      SCOPED_TRACE(std::to_string(l.leveys) + " at k " + std::to_string(k));
      engine::GuiStyle s = tyyli;
      s.fontSize = l.fontti(gui, tyyli, k);
      EXPECT_LE(s.fontSize, static_cast<int>(16 / k));
      EXPECT_GE(s.fontSize, static_cast<int>(13 / k));  // shrunk only as far as needed
      for (const tx::Kaksikielinen* t : l.tekstit)
        for (const std::string* x : {&t->fi, &t->en}) EXPECT_LT(gui.calcSize(*x, s).x, l.leveys / k) << *x;
    }
}

}  // namespace
