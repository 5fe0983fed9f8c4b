// The marker's size and height formulas, its density factors, and the popup's layout.
#include <gtest/gtest.h>

#include "app/ui/marker/marker_size.hpp"
#include "app/ui/marker/popup_layout.hpp"

namespace {

TEST(MarkerSize, FactorFollowsTheCameraDistance) {
  struct Case {
    float etaisyys, c;
  } cases[] = {{300, 0.3f}, {1000, 1000 / 1750.8f}, {1750.8f, 1}, {7003.2f, 2}, {20000, 3}};
  for (const Case& k : cases) EXPECT_NEAR(merkki::kokokerroin(k.etaisyys / 1750.8f), k.c, 1e-5f) << k.etaisyys;
  // The product is 330 and the last argument divides it, giving 660. The fifth argument is 1 here,
  // so this line does not show its effect.
  EXPECT_FLOAT_EQ(merkki::merkinKoko(2, 1.5f, 2, 55, 1, 0.5f), 2 * 1.5f * 2 * 55 / 0.5f);
}

TEST(MarkerSize, HeightAboveTheTerrainIsCapped) {
  using merkki::Laji;
  // With 5 as the third argument the height is at its cap. A tenth of that, further down, takes
  // Rinne only from 10 to 8.5, but Mittari from 17 to 9.5.
  EXPECT_FLOAT_EQ(merkki::nostoKorkeus(Laji::Rinne, false, 5), 10);
  EXPECT_FLOAT_EQ(merkki::nostoKorkeus(Laji::Muu, false, 5), 17);
  EXPECT_FLOAT_EQ(merkki::nostoKorkeus(Laji::Mittari, false, 5), 17);
  EXPECT_FLOAT_EQ(merkki::nostoKorkeus(Laji::Muu, true, 5), 7);
  EXPECT_FLOAT_EQ(merkki::nostoKorkeus(Laji::Rinne, false, 0.5f), 8.5f);
  EXPECT_FLOAT_EQ(merkki::nostoKorkeus(Laji::Mittari, false, 0.5f), 9.5f);
  EXPECT_FLOAT_EQ(merkki::nostoKorkeus(Laji::Muu, true, 0.5f), 3.5f);
}

TEST(MarkerSize, DensityAndScreenFactors) {
  EXPECT_FLOAT_EQ(merkki::tiheyskerroin(466, 0, "Pixel"), 0.5f);
  EXPECT_FLOAT_EQ(merkki::tiheyskerroin(160, 0, "Pixel"), 1);
  EXPECT_FLOAT_EQ(merkki::tiheyskerroin(160, 0.8f, "Pixel"), 0.8f);
  // The factor for the device name multiplies the density's own: 0.5 * 0.65 = 0.325.
  EXPECT_FLOAT_EQ(merkki::tiheyskerroin(466, 0, "iPad Pro"), 0.5f * 0.65f);
  EXPECT_FLOAT_EQ(merkki::tiheyskerroin(466, 0, "iPhone 15"), 0.5f * 0.9f);
  EXPECT_FLOAT_EQ(merkki::resoluutiokerroin(1080, 1920), 2);
  EXPECT_FLOAT_EQ(merkki::resoluutiokerroin(2048, 2732), 4);
  EXPECT_FLOAT_EQ(merkki::applekerroin("iPhone 15"), 0.72727275f);
  EXPECT_FLOAT_EQ(merkki::applekerroin("Pixel 8"), 1);
}

TEST(MarkerSize, ScreenBoundsLeaveRoomForHalfAMarker) {
  // Both limits are exclusive: x lies between -30 and 1080 + 20, y between -30 and 1920 + 20.
  struct Case {
    float x, y;
    bool nakyy;
  } cases[] = {{-30, 500, false}, {-29, 500, true}, {1099, 500, true}, {1100, 500, false},
               {500, -30, false}, {500, -29.5f, true}, {500, 1939, true}, {500, 1940, false}};
  for (const Case& c : cases) EXPECT_EQ(merkki::ruudulla(c.x, c.y, 1080, 1920), c.nakyy) << c.x << "," << c.y;
}

TEST(MarkerSize, OpenGeoparkMarkerPulsesInSecondSteps) {
  EXPECT_TRUE(merkki::sykkeessa(10.2f, 10));   // 0.2 - 0.5 rounds to 0
  EXPECT_FALSE(merkki::sykkeessa(11.2f, 10));  // 0.7 rounds to 1
  // 1.7 rounds to 2: even results pulse, odd ones rest.
  EXPECT_TRUE(merkki::sykkeessa(12.2f, 10));
}

TEST(PopupLayout, BubbleStandsLeftOfTheMarkerOrRightWhenThereIsNoRoom) {
  // Screen point y up; the bubble's corner y down, centred on the marker.
  const engine::Vec2 vasen = popup::kuplanPaikka({500, 1200}, 1920, {200, 80}, 1);
  // The bubble's width of 200 and a gap of 35.
  EXPECT_EQ(vasen.x, 500 - 235);
  // 1920 - 1200 turns y downwards; 45 is half the bubble's height and 5 more.
  EXPECT_EQ(vasen.y, 1920 - 1200 - 45);
  const engine::Vec2 oikea = popup::kuplanPaikka({100, 1200}, 1920, {200, 80}, 1);
  // On the left it would start at 100 - 235 = -135, so it goes right, 35 past the marker.
  EXPECT_EQ(oikea.x, 135);
  // Near the top: not above 10 / d; halved sizes at d = 0.5.
  EXPECT_EQ(popup::kuplanPaikka({500, 1915}, 1920, {200, 80}, 0.5f).y, 20);
  EXPECT_EQ(popup::kuplanPaikka({500.7f, 1200}, 1920, {200, 80}, 1).x, 265);  // whole pixels
}

TEST(PopupLayout, BannerThumbnailWebcamAndCloseMark) {
  const engine::GuiRect b = popup::bannerinPaikka(0, 44, 0, 1080, 30, 1);
  EXPECT_EQ(b, (engine::GuiRect{0, 49, 1080, 1.36f * 30}));
  const engine::GuiRect t = popup::pienoiskuvanPaikka({400, 300}, {10, 300, 200, 400}, {10, 10, 100, 80},
                                                      {900, 10, 100, 100}, 0, 0, 0, 1);
  EXPECT_FLOAT_EQ(t.width, 400 * (220.f / 400) * 0.7f);
  // 154 wide and 84.7 high: a fixed ratio, not the picture's own 300 / 400.
  EXPECT_FLOAT_EQ(t.height, t.width * 0.55f);
  EXPECT_EQ(t.x, 20);
  // The button ends at 10 + 100, the logo at 10 + 80; a gap of 10 follows the lower one.
  EXPECT_EQ(t.y, 120);  // below the settings button, which ends lower than the logo
  EXPECT_EQ(popup::pienoiskuvanPaikka({0, 0}, {}, {}, {}, 0, 0, 0, 1).width, 0) << "a missing picture";
  // 480 * 200 / 640 = 150 keeps the picture's proportions, and 25 is added below the scaling.
  EXPECT_EQ(popup::kamerakuvanKoko({640, 480}, 1), (engine::Vec2{200, 150 + 25}));
  EXPECT_EQ(popup::ruksinPaikka({100, 50, 300, 40}, 1), (engine::GuiRect{380, 47, 20, 40}));
}

TEST(PopupLayout, TemperatureLabelFontSize) {
  EXPECT_EQ(popup::lampotilanFontti(0.5f, 1), 23);
  EXPECT_EQ(popup::lampotilanFontti(5, 1), 11);
  EXPECT_EQ(popup::lampotilanFontti(0, 0.5f), 52);
  // 18 / 0.7 = 25.7, cut to a whole size and not rounded.
  EXPECT_EQ(popup::fontti(18, 0.7f), 25);
}

}  // namespace
