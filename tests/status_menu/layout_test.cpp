// The category menu's pure pieces: which press number a point of the bar gives, list button
// names, headings, and where the bar sits beside the logo.
#include <gtest/gtest.h>

#include "app/status/category_menu.hpp"
#include "app/ui/layout.hpp"

namespace {

TEST(CategoryMenuLayout, PressNumbersByRowAndColumn) {
  const engine::GuiRect bar{100, 20, 100, 200};  // rows of 50, left column below x = 167
  struct Case {
    engine::Vec2 p;
    int painike;
  } cases[] = {
      {{100, 20}, 13},  {{166.9f, 69.9f}, 13}, {{120, 70}, 14}, {{120, 219}, 16},
      {{167, 20}, 17},  {{199, 120}, 19},      {{180, 219.9f}, 20},
      {{99, 100}, 0},   {{200, 100}, 0},       {{150, 220}, 0},  {{150, 19}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(kategoria::valikonPainike(bar, c.p), c.painike) << c.p.x << "," << c.p.y;
  EXPECT_EQ(kategoria::valikonPainike({0, 0, 10, 0}, {0, 0}), 0);  // an empty rectangle takes nothing
}

TEST(CategoryMenuLayout, ButtonNumbersFromNames) {
  struct Case {
    const char* nimi;
    int n;
  } cases[] = {{"Button (0)", 0}, {"Button (59)", 59}, {"Button (7", -1}, {"Button ()", -1},
               {"Button (x)", -1}, {"Button (-1)", -1}, {"3DPanel", -1}, {"Button (3) ", -1}};
  for (const Case& c : cases) EXPECT_EQ(kategoria::painikkeenNumero(c.nimi), c.n) << c.nimi;
}

TEST(CategoryMenuLayout, HeadingsAndCategoryWords) {
  EXPECT_EQ(kategoria::otsikko(1, 1), "LUONTO / GEOLOGIA");
  EXPECT_EQ(kategoria::otsikko(4, 1), "INFOPISTEET");
  EXPECT_EQ(kategoria::otsikko(1, 2), "NATURE / GEOLOGY");
  EXPECT_EQ(kategoria::otsikko(3, 0), "SERVICES");  // anything but Finnish is English
  EXPECT_EQ(kategoria::otsikko(5, 1), "");
  EXPECT_EQ(kategoria::kategorianBitti("Geologia"), 1);
  EXPECT_EQ(kategoria::kategorianBitti("Infopisteet"), 8);
  EXPECT_EQ(kategoria::kategorianBitti("palvelut"), 0);  // the words are exact
}

TEST(CategoryMenuLayout, BarBesideTheLogoSlidesDownWithTheSettingsBar) {
  // Beside the geopark's logo on a phone with k = 1, 1080 wide.
  ui::AsetteluSyote s;
  s.W = 1080;
  s.H = 1920;
  s.S = {0, 0, 1080, 1920};
  s.asiakas = "Geopark";
  const engine::GuiRect L = ui::laskeAsettelu(s).L;
  EXPECT_FLOAT_EQ(L.width, 100);
  EXPECT_FLOAT_EQ(L.height, 167.5f);
  const engine::GuiRect kiinni = kategoria::palkinPaikka(L, 0, 1, 0);
  const engine::GuiRect auki = kategoria::palkinPaikka(L, 241, 1, 0);
  EXPECT_FLOAT_EQ(kiinni.x, 120);
  EXPECT_LT(kiinni.y + kiinni.height, 1);  // closed: above the screen's top edge
  EXPECT_FLOAT_EQ(auki.y - kiinni.y, 241);
  EXPECT_GT(auki.y, 0);
  EXPECT_FLOAT_EQ(kategoria::palkinPaikka(L, -241, 1, 0).y, auki.y);  // closing slides back the same way
}

}  // namespace
