// Scenarios on the real edition scenes: gestures, limits, intro, reset, compass and flights.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/view/run_scenario.hpp"

namespace viewtest {
namespace {

using nlohmann::json;
using V = std::array<float, 3>;

float etaisyys(V a, V b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }
float kulmaEro(float a, float b) { return std::fabs(std::remainder(a - b, 360.f)); }

// After the intro, in the Kupura scene (a portrait phone).
const char* kAlku =
    "edition Kupura\n"
    "device android 1080 1920 420\n"
    "wait 6\n";
const char* kTila =
    "dump Vaarorinne.position rinnora_isanta.position \"Main Camera.position\" Testi.rinteenkompassilukema "
    "Testi.rinteenkallistuslukema Testi.kahdensormenkallistusPaalla\n";

std::string sormet(std::array<float, 2> p0, std::array<float, 2> p1, std::array<float, 2> d0,
                   std::array<float, 2> d1, int framet) {
  std::ostringstream s;
  s << "touch-down 1 " << p0[0] << " " << p0[1] << "\ntouch-down 2 " << p1[0] << " " << p1[1] << "\nstep 1\n";
  for (int i = 1; i <= framet; ++i)
    s << "touch-move 1 " << p0[0] + d0[0] * i << " " << p0[1] + d0[1] * i << "\ntouch-move 2 " << p1[0] + d1[0] * i
      << " " << p1[1] + d1[1] * i << "\nstep 1\n";
  return s.str();
}

TEST(ViewGestures, TwoFingerMovementsDragZoomOrTurn) {
  enum Odotus { Raahaus, Zoom, Kaanto };
  struct Case {
    const char* name;
    std::array<float, 2> p0, p1, d0, d1;
    Odotus odotus;
  };
  const Case cases[] = {
      {"together", {400, 700}, {400, 1100}, {12, 0}, {12, 0}, Raahaus},
      {"apart", {340, 960}, {740, 960}, {-12, 0}, {12, 0}, Zoom},
      {"across", {340, 960}, {740, 960}, {0, 0}, {10, 10}, Kaanto},
  };
  for (const Case& c : cases) {
    auto lines = ajaSkenaario(std::string(kAlku) + kTila + sormet(c.p0, c.p1, c.d0, c.d1, 8) + kTila);
    ASSERT_EQ(lines.size(), 2u) << c.name;
    const json &a = lines[0], &b = lines[1];
    const float siirto = etaisyys(v3(a, "Vaarorinne.position"), v3(b, "Vaarorinne.position"));
    const float kaanto = kulmaEro(f(a, "Testi.rinteenkompassilukema"), f(b, "Testi.rinteenkompassilukema"));
    const float ennen = etaisyys(v3(a, "Main Camera.position"), v3(a, "Vaarorinne.position"));
    const float jalkeen = etaisyys(v3(b, "Main Camera.position"), v3(b, "Vaarorinne.position"));
    switch (c.odotus) {
      case Raahaus:
        EXPECT_GT(siirto, 20) << c.name;
        EXPECT_LT(kaanto, 0.01f) << c.name;
        break;
      case Zoom:
        EXPECT_LT(jalkeen, ennen - 20) << c.name;
        EXPECT_LT(kaanto, 0.01f) << c.name;
        break;
      case Kaanto:
        EXPECT_GT(kaanto, 1) << c.name;
        EXPECT_NEAR(jalkeen, ennen, 1) << c.name;
        break;
    }
  }
}

TEST(ViewGestures, TwoFingersUpTogetherLockIntoTilt) {
  auto lines = ajaSkenaario(std::string(kAlku) + kTila + sormet({400, 800}, {700, 800}, {1, 12}, {1, 12}, 8) + kTila);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FALSE(lines[0]["values"]["Testi.kahdensormenkallistusPaalla"].get<bool>());
  EXPECT_TRUE(lines[1]["values"]["Testi.kahdensormenkallistusPaalla"].get<bool>());
  EXPECT_GT(std::fabs(f(lines[1], "Testi.rinteenkallistuslukema") - f(lines[0], "Testi.rinteenkallistuslukema")), 0.5f);
  EXPECT_LT(kulmaEro(f(lines[1], "Testi.rinteenkompassilukema"), f(lines[0], "Testi.rinteenkompassilukema")), 0.01f);
}

// One finger across the screen: in drag mode the model follows and glides on after the
// release; in rotate mode it turns about the pivot instead.
TEST(ViewGestures, OneFingerDragsOrRotatesByMode) {
  const std::string veto =
      "touch-down 1 300 900\nstep 1\ntouch-move 1 340 900\nstep 1\ntouch-move 1 380 900\nstep 1\n"
      "touch-move 1 420 900\nstep 1\n";
  for (bool raahaus : {true, false}) {
    std::string s = std::string(kAlku) + "set Testi.todellinenraahausOnOff " + (raahaus ? "true" : "false") + "\n" +
                    kTila + veto + kTila + "touch-up 1\nstep 10\n" + kTila + "wait 1\n" + kTila + "step 10\n" + kTila;
    auto lines = ajaSkenaario(s);
    ASSERT_EQ(lines.size(), 5u);
    const float kaanto = kulmaEro(f(lines[0], "Testi.rinteenkompassilukema"), f(lines[1], "Testi.rinteenkompassilukema"));
    if (raahaus) {
      const V a = v3(lines[0], "Vaarorinne.position"), b = v3(lines[1], "Vaarorinne.position");
      const V glide = v3(lines[2], "Vaarorinne.position");
      EXPECT_GT(etaisyys(a, b), 10) << "the model follows the finger";
      EXPECT_LT(kaanto, 0.01f);
      const float samaan = (b[0] - a[0]) * (glide[0] - b[0]) + (b[2] - a[2]) * (glide[2] - b[2]);
      EXPECT_GT(samaan, 0) << "the drag glides on the same way after the release";
      EXPECT_NEAR(etaisyys(v3(lines[3], "Vaarorinne.position"), v3(lines[4], "Vaarorinne.position")), 0, 1e-3f)
          << "and comes to rest";
    } else {
      EXPECT_GT(kaanto, 0.5f);
      EXPECT_NEAR(etaisyys(v3(lines[0], "rinnora_isanta.position"), v3(lines[1], "rinnora_isanta.position")), 0, 1e-2f);
    }
  }
}

TEST(ViewScenarios, IntroTakesFiveSecondsAndStoresTheResetTarget) {
  auto lines = ajaSkenaario(skenaarioTiedosto("intro.txt"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["values"]["Testi.alunkiertotie"], 1);
  EXPECT_EQ(lines[1]["values"]["Testi.alunkiertotie"], 2);
  EXPECT_EQ(lines[2]["values"]["Testi.alunkiertotie"], 2);
  EXPECT_FALSE(lines[2]["values"]["Testi.pyorityskeskipisteSadetettyKerran"].get<bool>());
  EXPECT_EQ(lines[3]["values"]["Testi.alunkiertotie"], 3);
  EXPECT_TRUE(lines[3]["values"]["Testi.pyorityskeskipisteSadetettyKerran"].get<bool>());
  EXPECT_GT(etaisyys(v3(lines[3], "Testi.originalsadetyspistePos"), {0, 0, 0}), 1) << "a terrain point was stored";
}

// Every edition's opening view looks at its terrain a little below the screen centre, so
// the first re-centring after the intro finds ground and stores the reset target.
TEST(ViewScenarios, EveryEditionStoresItsResetTargetAfterTheIntro) {
  for (const char* edition : {"Vaaro", "Kupura", "Selko", "Geopark"}) {
    auto lines = ajaSkenaario(std::string("edition ") + edition +
                              "\ndevice android 1080 1920 420\nwait 6\n"
                              "dump Testi.alunkiertotie Testi.pyorityskeskipisteSadetettyKerran\n");
    ASSERT_EQ(lines.size(), 1u) << edition;
    EXPECT_EQ(lines[0]["values"]["Testi.alunkiertotie"], 3) << edition;
    EXPECT_TRUE(lines[0]["values"]["Testi.pyorityskeskipisteSadetettyKerran"].get<bool>()) << edition;
  }
}

TEST(ViewScenarios, ResetDuringAFlightRestoresTheStartPoseNextFrame) {
  auto lines = ajaSkenaario(skenaarioTiedosto("reset_during_flight.txt"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0]["values"]["Testi.paikannusajoOnOff"].get<bool>());
  const json& b = lines[1];
  EXPECT_FALSE(b["values"]["Testi.paikannusajoOnOff"].get<bool>());
  EXPECT_NEAR(etaisyys(v3(b, "Main Camera.position"), v3(b, "Testi.alkukamerasijainti")), 0, 1e-2f);
  EXPECT_NEAR(etaisyys(v3(b, "Vaarorinne.position"), v3(b, "Testi.alkurinnesijainti")), 0, 1e-2f);
  EXPECT_NEAR(etaisyys(v3(b, "rinnora_isanta.position"), v3(b, "Testi.originalsadetyspistePos")), 0, 1e-2f);
  EXPECT_FALSE(b["values"]["Testi.etsikeskikohta"].get<bool>());
  EXPECT_FALSE(b["values"]["Testi.etsikeskikohtapakko"].get<bool>());
  EXPECT_LT(f(b, "Testi.naytakeskikohtaAika"), b["time"].get<float>()) << "no pivot marker";
}

TEST(ViewScenarios, CompassTurnsTheShortWayThroughNorth) {
  auto lines = ajaSkenaario(skenaarioTiedosto("compass_through_north.txt"));
  ASSERT_EQ(lines.size(), 3u);
  const float kesken = f(lines[1], "Testi.rinteenkompassilukema");
  EXPECT_TRUE(kesken > 350 || kesken < 10) << kesken;
  EXPECT_GT(kulmaEro(kesken, 350), 3);
  EXPECT_NEAR(kulmaEro(f(lines[2], "Testi.rinteenkompassilukema"), 10), 0, 0.5f);
  // The pivot turned by the same 20 degrees, the other way round (the model turns under a fixed camera).
  const float kierto = std::remainder(v3(lines[2], "rinnora_isanta.rotation")[1] - v3(lines[0], "rinnora_isanta.rotation")[1], 360.f);
  EXPECT_NEAR(std::fabs(kierto), 20, 1);
}

TEST(ViewScenarios, FoundPlaceFlightRepeatsUntilWithinTwenty) {
  auto lines = ajaSkenaario(skenaarioTiedosto("found_place_flight.txt"));
  ASSERT_EQ(lines.size(), 2u);
  const json& b = lines[1];
  EXPECT_FALSE(b["values"]["Testi.paikannusajoOnOff"].get<bool>());
  EXPECT_EQ(b["values"]["Testi.malliajo"], 0);
  EXPECT_GT(f(b, "Testi.paikannusAjoAlkuaika"), f(lines[0], "Testi.paikannusAjoAlkuaika") + 2) << "a second flight";
  const V r = v3(b, "Main Camera.rotation");
  const float x = r[0] * 0.017453292f, y = r[1] * 0.017453292f;
  const V eteen{std::sin(y) * std::cos(x), -std::sin(x), std::cos(y) * std::cos(x)};
  V loppu = v3(b, "Testi.haluttuajokohde");
  for (int i = 0; i < 3; ++i) loppu[i] -= eteen[i] * 800;
  EXPECT_LE(etaisyys(v3(b, "Main Camera.position"), loppu), 20);
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

// Pinching apart again and again brings the terrain closer until the edition's limit
// refuses the next zoom-in; the camera then stays about the limit away from it.
TEST(ViewGestures, PinchZoomInStopsAtTheEditionLimit) {
  std::string s = kAlku;
  for (int k = 0; k < 25; ++k) s += sormet({440, 960}, {640, 960}, {-15, 0}, {15, 0}, 6) + "touch-up 1\ntouch-up 2\nstep 30\n";
  s += "dump Testi.saasuurentaa Testi.saasuurentaaAika Testi.hitsadetys \"Main Camera.position\" Muuttujat.zoomraja\n";
  auto lines = ajaSkenaario(s);
  ASSERT_EQ(lines.size(), 1u);
  const json& b = lines[0];
  ASSERT_FALSE(b["values"]["Testi.hitsadetys"].is_null());
  const float d = etaisyys(v3(b, "Testi.hitsadetys"), v3(b, "Main Camera.position"));
  EXPECT_GT(f(b, "Testi.saasuurentaaAika"), 6) << "a zoom-in was refused";
  EXPECT_LT(d, f(b, "Muuttujat.zoomraja") + 150);
  EXPECT_GT(d, f(b, "Muuttujat.zoomraja") * 0.5f);
}

// Pinching together again and again takes the model away only as far as the wheel may.
TEST(ViewGestures, PinchZoomOutStopsAtTheZoomOutLimit) {
  std::string s = kAlku;
  s += "dump Testi.alkukamerasijainti Testi.alkurinnesijainti\n";
  for (int k = 0; k < 40; ++k) s += sormet({340, 960}, {740, 960}, {15, 0}, {-15, 0}, 8) + "touch-up 1\ntouch-up 2\nstep 30\n";
  s += "dump \"Main Camera.position\" Vaarorinne.position\n";
  auto lines = ajaSkenaario(s);
  ASSERT_EQ(lines.size(), 2u);
  const float alku = etaisyys(v3(lines[0], "Testi.alkukamerasijainti"), v3(lines[0], "Testi.alkurinnesijainti"));
  const float nyt = etaisyys(v3(lines[1], "Main Camera.position"), v3(lines[1], "Vaarorinne.position"));
  EXPECT_LT(nyt, 3 * alku + 1);
  EXPECT_GT(nyt, 1.5f * alku) << "pinching out still goes a good way";
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

V miinus(V a, V b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
float piste(V a, V b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V yksikko(V a) {
  const float m = std::sqrt(piste(a, a));
  return {a[0] / m, a[1] / m, a[2] / m};
}

// The camera in the model's own frame, read off three corner quads (children of the model
// root), so that pushes and small tilts of the model are all seen as camera movement.
V kameraMallissa(const json& l) {
  const V q1 = v3(l, "Quad1.position");
  const V ex = yksikko(miinus(v3(l, "Quad2.position"), q1)), ez = yksikko(miinus(v3(l, "Quad4.position"), q1));
  const V ey{ez[1] * ex[2] - ez[2] * ex[1], ez[2] * ex[0] - ez[0] * ex[2], ez[0] * ex[1] - ez[1] * ex[0]};
  const V c = miinus(v3(l, "Main Camera.position"), q1);
  return {piste(c, ex), piste(c, ey), piste(c, ez)};
}

// A camera low beside Kupura's central hill, dragged sideways toward it in one long stroke.
// At the first contact the model is pushed back from where it was, away from the slope, by a
// sixtieth of the way from the camera's relative start to the hit, and tilted by a thousandth
// of it; from then on the slope holds the camera back, while the same drag above the
// hilltop goes on unhindered.
TEST(ViewLimits, DragTowardAHillStopsAtTheSlope) {
  constexpr int kVedot = 200;  // frames of the stroke, 30 px each
  for (const int korkeus : {33, 250}) {
    std::ostringstream s;
    s << kAlku << "set \"Main Camera.rotation\" [10, 270, 0]\nset \"Main Camera.position\" [-100, " << korkeus
      << ", -467]\nset Testi.etsikeskikohtapakko true\nstep 2\ntouch-down 1 1000 960\nstep 1\n";
    for (int i = 1; i <= kVedot; ++i)
      s << "touch-move 1 " << 1000 - 30 * i << " 960\nstep 1\n"
        << "dump Quad1.position Quad2.position Quad4.position \"Main Camera.position\" Vaarorinne.position "
           "Testi.pohjaestoapu Testi.apuLapirinteenkohta Testi.apukameranentinenpaikkaWorld "
           "Testi.rinteenkallistuslukema\n";
    const auto lines = ajaSkenaario(s.str());
    ASSERT_EQ(lines.size(), static_cast<size_t>(kVedot)) << korkeus;
    size_t c = 0;
    while (c < lines.size() && etaisyys(v3(lines[c], "Testi.apuLapirinteenkohta"), {0, 0, 0}) == 0) ++c;
    const V alku = kameraMallissa(lines[0]);
    if (korkeus > 100) {
      EXPECT_EQ(c, lines.size()) << "nothing in the way above the hilltop";
      EXPECT_GT(etaisyys(kameraMallissa(lines.back()), alku), 200);
      continue;
    }
    ASSERT_GT(c, 10u);
    ASSERT_LT(c + 40, lines.size()) << "the stroke reaches the hill and goes on against it";
    const json& l = lines[c];
    const V polku = miinus(v3(l, "Testi.apuLapirinteenkohta"), v3(l, "Testi.apukameranentinenpaikkaWorld"));
    const float k = std::sqrt(piste(polku, polku));
    EXPECT_NEAR(piste(miinus(v3(l, "Vaarorinne.position"), v3(l, "Testi.pohjaestoapu")), yksikko(polku)), k / 60, 0.1f)
        << "pushed back, away from the slope";
    EXPECT_NEAR(f(l, "Testi.rinteenkallistuslukema"), f(lines[c - 1], "Testi.rinteenkallistuslukema") - k / 1000, 1e-3f);

    // Free speed before the contact against the progress made after it, along the same way.
    const V ennen = kameraMallissa(lines[c - 1]);
    const V suunta = yksikko(miinus(ennen, alku));
    const float vapaa = piste(miinus(ennen, alku), suunta) / static_cast<float>(c - 1);
    const size_t loppu = lines.size() - 1;
    const float rinteessa = piste(miinus(kameraMallissa(lines[loppu]), ennen), suunta) / static_cast<float>(loppu - c + 1);
    EXPECT_LT(rinteessa, 0.75f * vapaa) << "the slope holds the camera back";
  }
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

const char* kAsento =
    "dump Vaarorinne.position Vaarorinne.rotation \"Main Camera.position\" \"Main Camera.rotation\" "
    "Testi.rinteenkompassilukema Testi.rinteenkallistuslukema Testi.palautetaan\n";

// Tilting toward the horizon in rotate mode until the view gets too flat: the crossing
// frame leaves camera, model and tilt exactly as before it; a heading turn made in the same
// frame stays.
TEST(ViewLimits, TiltLimitTakesBackTheCrossingFrame) {
  for (const float sivulle : {0.f, 6.f}) {
    std::ostringstream s;
    s << kAlku << "set Testi.todellinenraahausOnOff false\ntouch-down 1 400 700\nstep 1\n";
    for (int i = 1; i <= 90; ++i) s << "touch-move 1 " << 400 + sivulle * i << " " << 700 + 10 * i << "\nstep 1\n" << kAsento;
    const auto lines = ajaSkenaario(s.str());
    size_t c = 1;
    while (c < lines.size() && !lines[c]["values"]["Testi.palautetaan"].get<bool>()) ++c;
    ASSERT_LT(c, lines.size()) << sivulle << ": the view got too flat";
    const json &a = lines[c - 1], &b = lines[c];
    EXPECT_GT(f(a, "Testi.rinteenkallistuslukema"), f(lines[0], "Testi.rinteenkallistuslukema") + 20);
    EXPECT_FLOAT_EQ(f(b, "Testi.rinteenkallistuslukema"), f(a, "Testi.rinteenkallistuslukema"));
    EXPECT_NEAR(etaisyys(v3(b, "Main Camera.position"), v3(a, "Main Camera.position")), 0, 1e-4f);
    EXPECT_NEAR(etaisyys(v3(b, "Main Camera.rotation"), v3(a, "Main Camera.rotation")), 0, 1e-4f);
    const float kaanto = kulmaEro(f(b, "Testi.rinteenkompassilukema"), f(a, "Testi.rinteenkompassilukema"));
    if (sivulle == 0) {
      EXPECT_LT(kaanto, 1e-4f);
      EXPECT_NEAR(etaisyys(v3(b, "Vaarorinne.position"), v3(a, "Vaarorinne.position")), 0, 1e-2f);
      EXPECT_NEAR(etaisyys(v3(b, "Vaarorinne.rotation"), v3(a, "Vaarorinne.rotation")), 0, 1e-3f);
    } else {
      EXPECT_GT(kaanto, 0.05f) << "the heading turn of the crossing frame stays";
    }
  }
}

// Wheel and keypad zoom-in on every edition: the camera closes in on the terrain under the
// screen centre and is held off at 800 from it.
TEST(ViewLimits, WheelAndKeyZoomInStopNearTheTerrain) {
  const struct {
    const char* edition;
    const char* input;
  } cases[] = {{"Vaaro", "wheel 1"}, {"Kupura", "key [+]"}, {"Selko", "wheel 2"}, {"Geopark", "key +"}};
  for (const auto& c : cases) {
    std::string s = std::string("edition ") + c.edition + "\ndevice android 1080 1920 420\nwait 6\n";
    for (int i = 0; i < 150; ++i) s += std::string(c.input) + "\nstep 3\n";
    s += "step 30\ndump Testi.saasuurentaaAika Testi.hitsadetys \"Main Camera.position\"\n";
    const auto lines = ajaSkenaario(s);
    ASSERT_EQ(lines.size(), 1u) << c.edition;
    const json& b = lines[0];
    ASSERT_FALSE(b["values"]["Testi.hitsadetys"].is_null()) << c.edition;
    const float d = etaisyys(v3(b, "Testi.hitsadetys"), v3(b, "Main Camera.position"));
    EXPECT_GT(f(b, "Testi.saasuurentaaAika"), 6) << c.edition << ": a zoom-in was refused";
    EXPECT_GT(d, 650) << c.edition;
    EXPECT_LT(d, 801) << c.edition << ": a step stops on the limit, not past it";
  }
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

// After the release each glide carries the movement on for a moment and then runs out:
// the two-finger turn within 0.25 s of its last target, the pinch within 0.35 s, the mouse
// rotation within 0.4 s.
TEST(ViewGestures, GlidesRunOutAfterTheirLength) {
  enum Mitta { Suunta, Etaisyys };
  const struct {
    const char* name;
    std::string ele, irti;
    Mitta mitta;
  } cases[] = {
      {"two-finger turn", sormet({340, 960}, {740, 960}, {0, 0}, {10, 10}, 8), "touch-up 1\ntouch-up 2\n", Suunta},
      {"pinch", sormet({440, 960}, {640, 960}, {-15, 0}, {15, 0}, 6), "touch-up 1\ntouch-up 2\n", Etaisyys},
      {"mouse rotation",
       "set Testi.todellinenraahausOnOff false\nmouse-down 0 300 900\nwait 0.35\n"
       "mouse-move 340 900\nstep 1\nmouse-move 380 900\nstep 1\nmouse-move 420 900\nstep 1\n",
       "mouse-up 0\n", Suunta},
  };
  const std::string tila = "dump Testi.rinteenkompassilukema \"Main Camera.position\" Vaarorinne.position\n";
  for (const auto& c : cases) {
    // Release, then 0.1 s of glide, then well past every glide length, and a while more.
    auto lines = ajaSkenaario(std::string(kAlku) + c.ele + c.irti + "step 1\n" + tila + "wait 0.1\n" + tila +
                              "wait 0.5\n" + tila + "wait 0.5\n" + tila);
    ASSERT_EQ(lines.size(), 4u) << c.name;
    auto mitta = [&](const json& l) {
      return c.mitta == Suunta ? f(l, "Testi.rinteenkompassilukema")
                               : etaisyys(v3(l, "Main Camera.position"), v3(l, "Vaarorinne.position"));
    };
    EXPECT_GT(std::fabs(mitta(lines[1]) - mitta(lines[0])), 0.05f) << c.name << ": glides on after the release";
    EXPECT_NEAR(mitta(lines[3]), mitta(lines[2]), 1e-3f) << c.name << ": and has run out";
  }
}

// With rotate mode chosen, two fingers drag in every frame they both touch; when one lifts,
// rotate mode is back in the next frame.
TEST(ViewGestures, TwoFingersDragInRotateMode) {
  const std::string tila = "dump Testi.raahausOnOff Vaarorinne.position Testi.rinteenkompassilukema\n";
  std::string s = std::string(kAlku) + "set Testi.todellinenraahausOnOff false\n" +
                  "touch-down 1 400 700\nstep 1\n" + tila + "touch-down 2 400 1100\nstep 1\n" + tila;
  for (int i = 1; i <= 6; ++i)
    s += "touch-move 1 " + std::to_string(400 + 12 * i) + " 700\ntouch-move 2 " + std::to_string(400 + 12 * i) +
         " 1100\nstep 1\n" + tila;
  s += "touch-up 2\nstep 1\n" + tila + "step 1\n" + tila;
  const auto lines = ajaSkenaario(s);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_FALSE(lines[0]["values"]["Testi.raahausOnOff"].get<bool>());
  for (size_t i = 1; i <= 7; ++i) EXPECT_TRUE(lines[i]["values"]["Testi.raahausOnOff"].get<bool>()) << i;
  EXPECT_FALSE(lines[9]["values"]["Testi.raahausOnOff"].get<bool>());
  EXPECT_GT(etaisyys(v3(lines[1], "Vaarorinne.position"), v3(lines[7], "Vaarorinne.position")), 20) << "dragged";
  EXPECT_LT(kulmaEro(f(lines[1], "Testi.rinteenkompassilukema"), f(lines[7], "Testi.rinteenkompassilukema")), 0.01f);
}

// A press in the strip at the bottom centre (the home and mode buttons live there) does not
// start a rotation; the same press above the strip does.
TEST(ViewGestures, PressInTheBottomStripDoesNotRotate) {
  // Density factor 233 / 420: the strip is 378 pixels either side of the centre and 222 high.
  for (const int y : {100, 400}) {
    std::string s = std::string(kAlku) + "set Testi.todellinenraahausOnOff false\n" +
                    "dump Testi.rinteenkompassilukema Testi.rottrue\n" + "touch-down 1 540 " + std::to_string(y) +
                    "\nstep 1\n";
    for (int i = 1; i <= 6; ++i) s += "touch-move 1 " + std::to_string(540 + 40 * i) + " " + std::to_string(y) + "\nstep 1\n";
    s += "dump Testi.rinteenkompassilukema Testi.rottrue\n";
    const auto lines = ajaSkenaario(s);
    ASSERT_EQ(lines.size(), 2u);
    const float kaanto = kulmaEro(f(lines[0], "Testi.rinteenkompassilukema"), f(lines[1], "Testi.rinteenkompassilukema"));
    if (y < 222) {
      EXPECT_EQ(lines[1]["values"]["Testi.rottrue"], 0) << "no rotation started";
      EXPECT_LT(kaanto, 1e-4f);
    } else {
      EXPECT_GT(kaanto, 0.5f);
    }
  }
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

// However fast the wheel turns, zooming out stops at three times the start view's distance
// from the model and zooming in at the limit above the terrain (a camera under it sees no
// terrain ahead); an absurd delta does nothing; Home brings the start view back each time.
TEST(ViewLimits, WheelZoomStaysWithinBoundsAndHomeReturns) {
  for (const char* edition : {"Vaaro", "Kupura", "Selko", "Geopark"}) {
    SCOPED_TRACE(edition);
    const auto lines = ajaSkenaario(std::string("edition ") + edition + "\n" + skenaarioTiedosto("zoom_bounds_home.txt"));
    ASSERT_EQ(lines.size(), 6u);
    const float alkuEtaisyys = etaisyys(v3(lines[0], "Testi.alkukamerasijainti"), v3(lines[0], "Testi.alkurinnesijainti"));
    const float ulkona = etaisyys(v3(lines[1], "Main Camera.position"), v3(lines[1], "Vaarorinne.position"));
    EXPECT_LT(ulkona, 3 * alkuEtaisyys + 1);
    EXPECT_GT(ulkona, 2.5f * alkuEtaisyys) << "zooming out still goes a good way";
    const json& sisalla = lines[3];
    ASSERT_FALSE(sisalla["values"]["Testi.hitsadetys"].is_null()) << "the camera still sees the terrain";
    const V kamera = v3(sisalla, "Main Camera.position"), maa = v3(sisalla, "Testi.hitsadetys");
    EXPECT_GT(kamera[1], maa[1]);
    EXPECT_GT(etaisyys(kamera, maa), 650);
    for (size_t i : {2u, 4u}) {
      EXPECT_LT(etaisyys(v3(lines[i], "Main Camera.position"), v3(lines[0], "Testi.alkukamerasijainti")), 1e-2f) << i;
    }
    EXPECT_LT(etaisyys(v3(lines[5], "Main Camera.position"), v3(lines[4], "Main Camera.position")), 1e-3f)
        << "an absurd wheel delta is ignored";
  }
}

}  // namespace
}  // namespace viewtest
