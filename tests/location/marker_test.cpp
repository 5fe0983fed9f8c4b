// The own marker on the Vaaro scene: how position texts become a point on the terrain, and
// the ball behaviour's size, calibration and pulse.
#include <gtest/gtest.h>

#include <cmath>

#include "app/controller/testi.hpp"
#include "app/location/location.hpp"
#include "app/location/sijaintipalloscript.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "tests/location/scenario_fixture.hpp"

namespace locationtest {
namespace {

// After the first fix: the marker stands at the model centre.
struct Merkki : ::testing::Test {
  void SetUp() override { s.aja(std::string(kVaaroAlku) + kOmaSijaintiPaalle + "wait 5\n"); }
  engine::LogCapture log{true};
  Skenaario s;
};

TEST_F(Merkki, PairsInEveryFormPlaceTheMarkerAtTheSamePoint) {
  Testi& t = s.testi();
  const auto xz = tasolle("67.571,24.231");
  struct Case {
    const char* kentta;
    std::string teksti;
  } cases[] = {
      {"halkepsikoord", "67.571,24.231"},
      {"halkepsikoord", "24.231,67.571"},   // east first
      {"halkepsikoord", "67.571,24.231A"},  // a trailing "A"
      {"halkepsikoord", "24.231,67.571A"},
      {"wantedkoord", location::lukuTeksti(xz[1]) + "," + location::lukuTeksti(xz[0])},  // model plane n,e
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.teksti);
    // Somewhere else first, so that each case really places the marker.
    t.halkepsikoord = "67.56,24.22";
    s.aja("step 1\n");
    ASSERT_TRUE(t.raycastosuma);
    if (std::string(c.kentta) == "halkepsikoord") t.halkepsikoord = c.teksti;
    else t.wantedkoord = c.teksti;
    s.aja("step 1\n");
    const auto p = s.palloMallissa();
    EXPECT_TRUE(t.raycastosuma);
    EXPECT_NEAR(p[0], xz[0], 0.02f);
    EXPECT_NEAR(p[2], xz[1], 0.02f);
  }
  t.halkepsikoord = "24.231,67.571A";
  s.aja("step 1\n");
  EXPECT_EQ(t.viimkepsiPohj, "67.571") << "the texts are swapped with the numbers";
  EXPECT_EQ(t.viimkepsiIta, "24.231");
}

TEST_F(Merkki, TextsWithoutACommaOrOutsideTheModel) {
  Testi& t = s.testi();
  const auto ennen = s.palloMallissa();
  t.halkepsikoord = "67.5724.23";
  s.aja("step 1\n");
  EXPECT_EQ(s.palloMallissa(), ennen) << "no comma: ignored";
  EXPECT_TRUE(t.pallo->get<engine::MeshRenderer>()->enabled);

  // A reading far south of the fell: no terrain under it hides the marker (and its core).
  s.aja("location 60.17 24.94\nset Testi.paikannusSeurAika 0\nstep 1\n");
  EXPECT_EQ(t.halkepsikoord, "60.17,24.94");
  EXPECT_FALSE(t.raycastosuma);
  EXPECT_FALSE(t.pallo->get<engine::MeshRenderer>()->enabled);
  EXPECT_FALSE(t.apupallo->get<engine::MeshRenderer>()->enabled);
  EXPECT_TRUE(log.contains("ei osumaa nyt"));
  // Back on the fell it shows again.
  s.aja("location 67.57 24.23\nset Testi.paikannusSeurAika 0\nstep 1\n");
  EXPECT_TRUE(t.pallo->get<engine::MeshRenderer>()->enabled);
}

TEST_F(Merkki, AnUnchangedFixCastsNoRay) {
  Testi& t = s.testi();
  const size_t sijoitukset = log.count("Pallon korkeuskohta");
  ASSERT_EQ(sijoitukset, 1u);
  // A moved ball shows whether the placement ran again.
  s.aja("set sijaintipallotesti.position [1, 2, 3]\nset Testi.paikannusSeurAika 0\nwait 22\n");
  EXPECT_EQ(t.halkepsikoord, "67.5673,24.2275");
  EXPECT_EQ(log.count("Pallon korkeuskohta"), sijoitukset);
  const engine::Vec3 p = t.pallo->position();
  EXPECT_NEAR(p.x, 1, 1e-3f);
  EXPECT_NEAR(p.z, 3, 1e-3f);
}

TEST(PallonKoko, PulsesInTheOddSecondsOnly) {
  struct Case {
    float aika;
    bool sykkii;
    float kerroin;  // of the unpulsed size
  } cases[] = {
      {9.0f, true, 1.5f}, {10.0f, true, 1}, {10.4f, true, 1}, {10.6f, true, 1.5f},
      {10.5f, true, 1},   // halves to even: 10
      {11.5f, true, 1},   // 12
      {12.5f, true, 1},   // 12
      {9.0f, false, 1},   // road end markers never pulse
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aika);
    // Twice the reference distance: twice the calibrated scale.
    EXPECT_FLOAT_EQ(location::pallonKoko(3501.6f, 1750.8f, 40, c.aika, c.sykkii), 80 * c.kerroin);
  }
}

TEST_F(Merkki, TheBallKeepsItsScreenSizeAndPulses) {
  engine::Engine& e = s.eng();
  engine::Object& pallo = *s.testi().pallo;
  engine::Object& tiepallo = *e.scene().find("tiepalloA");
  tiepallo.get<engine::MeshRenderer>()->enabled = true;
  tiepallo.setPosition(pallo.position());
  const engine::Camera& cam = *e.scene().mainCamera();
  const float D = e.scene().find("sijaintipallotesti")->get<sijaintipalloscript>()->nayttotiheyskerroin;
  // The on-screen radius of a ball of this object's scale (the mesh's radius is 0.5).
  auto sade = [&](const engine::Object& o) {
    const engine::Vec3 c = cam.worldToScreenPoint(o.position());
    const engine::Vec3 r = cam.worldToScreenPoint(o.position() + cam.object().right() * (0.5f * o.lossyScale().x));
    return std::hypot(r.x - c.x, r.y - c.y);
  };
  // Frames at whole seconds: odd ones pulse.
  s.aja("wait 0.99\n");
  ASSERT_EQ(std::fmod(std::nearbyint(e.clock.realtimeSinceStartup()), 2.0f), 0) << "an even second";
  const float parillinen = sade(pallo);
  EXPECT_NEAR(parillinen, 15 / D, 1.5f) << "the calibrated size at any distance";
  EXPECT_NEAR(sade(tiepallo), parillinen, 0.01f);
  s.aja("wait 1\n");
  EXPECT_NEAR(sade(pallo), 1.5f * parillinen, 0.05f);
  EXPECT_NEAR(sade(tiepallo), parillinen, 0.01f) << "road end markers do not pulse";
  // Nearer, the same size on screen.
  s.aja("set \"Main Camera.position\" " + [&] {
    const engine::Vec3 p = cam.object().position() + (pallo.position() - cam.object().position()) * 0.5f;
    return "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "]";
  }() + "\nwait 1\n");
  EXPECT_NEAR(sade(pallo), parillinen, 0.05f * parillinen);
}

TEST_F(Merkki, AWiderScreenRecalibratesWithoutLoweringTheFactor) {
  engine::Engine& e = s.eng();
  const float alussa = sijaintipalloscript::pixkerroin;
  ASSERT_GT(alussa, 1);
  const auto* b = e.scene().find("sijaintipallotesti")->get<sijaintipalloscript>();
  EXPECT_EQ(b->vaakaresoluutio, 540);
  // Turned to landscape: fewer pixels per unit at the same field of view, a larger factor;
  // the calibration leaves its collider off again.
  e.device.profile.width = 960;
  e.device.profile.height = 540;
  s.aja("step 1\n");
  EXPECT_EQ(b->vaakaresoluutio, 960);
  const float vaaka = sijaintipalloscript::pixkerroin;
  EXPECT_GT(vaaka, alussa * 1.5f);
  EXPECT_FALSE(e.scene().find("sijaintipallotesti")->get<engine::SphereCollider>()->enabled);
  // Back to a narrow portrait screen, which needs the first factor: it is not lowered, the
  // first step already hits.
  e.device.profile.width = 270;
  e.device.profile.height = 960;
  s.aja("step 1\n");
  EXPECT_EQ(b->vaakaresoluutio, 270);
  EXPECT_FLOAT_EQ(sijaintipalloscript::pixkerroin, vaaka + 0.1f);
}

TEST_F(Merkki, FocusFliesToTheMarker) {
  Testi& t = s.testi();
  s.aja("location 67.58 24.25\nset Testi.paikannusSeurAika 0\nstep 1\nset Testi.painettupainike 5\nwait 4\n");
  ASSERT_TRUE(t.pallo->get<engine::MeshRenderer>()->enabled);
  EXPECT_FALSE(t.paikannusajoOnOff) << "the flight has ended";
  const engine::Vec3 pallo = t.pallo->position();
  // The camera stands its distance behind the marker, which it sees in the middle.
  EXPECT_NEAR(engine::Vec3::distance(t.MyCamera->position(), pallo), t.pidetaanpalloetaisyys, 60);
  const engine::Vec3 ruudulla = s.eng().scene().mainCamera()->worldToScreenPoint(pallo);
  EXPECT_NEAR(ruudulla.x, 270, 20);
  EXPECT_NEAR(ruudulla.y, 480, 100);
}

TEST(OmaSijainti, MyLocationFliesToTheFirstFixOnce) {
  Skenaario s;
  s.aja(std::string(kVaaroAlku) + "location 67.58 24.25\nset Testi.painettupainike 4\nstep 1\n");
  Testi& t = s.testi();
  ASSERT_TRUE(t.paikannusOnOff);
  s.aja("wait 3\n");
  ASSERT_TRUE(t.pallo->get<engine::MeshRenderer>()->enabled);
  EXPECT_FALSE(Testi::kameraAjoOmaanSijaintiin);
  s.aja("wait 4\n");
  EXPECT_FALSE(t.paikannusajoOnOff) << "the flight has ended";
  EXPECT_NEAR(engine::Vec3::distance(t.MyCamera->position(), t.pallo->position()), t.pidetaanpalloetaisyys, 60);
  // A later fix elsewhere moves the marker but not the view.
  const engine::Vec3 kamera = t.MyCamera->position();
  s.aja("location 67.57 24.23\nset Testi.paikannusSeurAika 0\nwait 3\n");
  EXPECT_FALSE(t.paikannusajoOnOff);
  EXPECT_NEAR(engine::Vec3::distance(t.MyCamera->position(), kamera), 0, 1);
}

TEST_F(Merkki, ResetHidesTheMarkerWithItsCore) {
  Testi& t = s.testi();
  ASSERT_TRUE(t.apupallo->get<engine::MeshRenderer>()->enabled);
  s.aja("set Testi.painettupainike 1\nstep 1\n");
  EXPECT_FALSE(t.paikannusOnOff);
  EXPECT_FALSE(t.pallo->get<engine::MeshRenderer>()->enabled);
  EXPECT_FALSE(t.apupallo->get<engine::MeshRenderer>()->enabled);
}

}  // namespace
}  // namespace locationtest
