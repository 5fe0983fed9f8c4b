// The start-up of each edition scene through the engine's frame loop: the record is filled,
// the controller's gate opens once, the collider set is the terrain's, and the camera and
// model are pushed out for the opening flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/config/muuttujat.hpp"
#include "app/controller/platform_factors.hpp"
#include "app/controller/testi.hpp"
#include "app/core/edition_scene.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace {

// Runs one edition's scene up to the point where its start-up is done. The engine is a member
// because testi points into its scene, so such pointers must not be used after this object is
// gone.
struct Started {
  engine::Engine eng;
  Testi* testi = nullptr;
  engine::Vec3 cameraBefore;
  explicit Started(const std::string& tag, engine::DeviceProfile device = {}) {
    // The profile goes in before the scene is built and run, since the start-up reads it for its
    // factors.
    eng.device.profile = device;
    std::string error;
    engine::Scene& scene = eng.newScene();
    // ASSERT macros return from the function and can't be used in a constructor, so a build error
    // is recorded with ADD_FAILURE. The unknown-tag test passes here too, which means building
    // must succeed even for a tag that selects no edition.
    if (!buildEditionScene(scene, tag, &error)) ADD_FAILURE() << error;
    testi = scene.find("Vaarorinne")->get<Testi>();
    // Taken before the first frame, because the start-up then moves the camera away for the
    // opening flight.
    cameraBefore = scene.find("Main Camera")->position();
    // The tests expect the record filled and the controller's gate open by the end of the second
    // frame.
    eng.frame();
    eng.frame();
  }
  // Several colliders on one object, or on objects of the same name, fold into one entry: this
  // tells whose colliders are bound, not how many.
  std::set<std::string> colliderOwners() const {
    std::set<std::string> names;
    for (auto* c : testi->IsomalliColliderjoukko) names.insert(c->object().name);
    return names;
  }
};

TEST(StartUp, EachEditionBindsItsTerrainColliders) {
  struct Case {
    const char* tag;
    std::set<std::string> owners;
    int viivamaara;
  } cases[] = {
      // Vaaro takes every collider under its root, so also the own marker's: that one is
      // on only while the marker measures its size (below).
      {"Vaaro", {"Vaaromalli", "sijaintipallotesti"}, 30},
      {"Kupura", {"Vaarorinne"}, 21},
      {"Selko", {"Vaarorinne"}, 30},
      {"Geopark", {"Isomalli_MeshCollider"}, 60},
  };
  for (const auto& c : cases) {
    Started s(c.tag);
    ASSERT_TRUE(Muuttujat::muuttujat_start) << c.tag;
    ASSERT_TRUE(Testi::testi_start) << c.tag;
    EXPECT_EQ(s.colliderOwners(), c.owners) << c.tag;
    EXPECT_EQ(s.testi->viivamaara, c.viivamaara) << c.tag;
    EXPECT_EQ(s.testi->rinnoramuuttuja, s.eng.scene().find("Vaarorinne")) << c.tag;
    // Exact equality is fair here, as both sides are the same division of the same floats.
    EXPECT_EQ(s.testi->kerroin_n, Muuttujat::ero_n / Muuttujat::ero_N) << c.tag;
    EXPECT_EQ(Testi::rinteenkallistuslukema, Muuttujat::rinteenkallistuslukema) << c.tag;
    EXPECT_EQ(s.testi->kameraetaisyysalussa, 1750.8f);
    EXPECT_EQ(s.testi->pallo, s.eng.scene().find("sijaintipallotesti"));
    EXPECT_FALSE(s.testi->pallo->get<engine::SphereCollider>()->enabled) << c.tag;
    // Hidden at start: corner quads, pivot, measurement lines.
    EXPECT_FALSE(s.eng.scene().find("Quad3")->get<engine::MeshRenderer>()->enabled) << c.tag;
    EXPECT_FALSE(s.eng.scene().find("rinnora_isanta")->get<engine::MeshRenderer>()->enabled) << c.tag;
    // A ray straight down through the model centre hits the bound terrain.
    engine::Object* root = s.eng.scene().find("Vaarorinne");
    // The point is given in the root's own space and turned into world space, so it stays above
    // the model centre however the root is placed. The ray is cast against the bound colliders
    // only, so other objects of the scene can't produce the hit.
    engine::Vec3 top = root->transformPoint({Muuttujat::center_e, 5000, Muuttujat::center_n});
    engine::RaycastHit hit;
    EXPECT_TRUE(engine::physics::raycast(s.testi->IsomalliColliderjoukko, engine::Ray(top, engine::Vec3::down()),
                                         hit))
        << c.tag;
  }
}

TEST(StartUp, OpeningFlightStartsFarBehindTheStartPose) {
  for (const char* tag : {"Vaaro", "Kupura"}) {
    Started s(tag);
    engine::Object* cam = s.eng.scene().find("Main Camera");
    EXPECT_TRUE(s.testi->alkukamerasijainti == s.cameraBefore) << tag;
    // Measured along the camera's own axes, so the numbers hold whatever way the camera faces:
    // 19000 backwards in both editions, and in Kupura 1000 along negative x as well.
    engine::Vec3 offset = cam->inverseTransformDirection(cam->position() - s.testi->alkukamerasijainti);
    EXPECT_NEAR(offset.z, -19000, 0.5f) << tag;
    EXPECT_NEAR(offset.x, std::string(tag) == "Kupura" ? -1000 : 0, 0.5f) << tag;
    EXPECT_NEAR(engine::Quat::angle(s.testi->alkurinnerotaatio,
                                    s.eng.scene().find("Vaarorinne")->rotation()),
                360 - 239, 0.5f)  // a 239 degree turn is 121 the short way
        << tag;
  }
}

// Density is 233 / dpi, scaled by 0.65 for an iPad and 0.9 for an iPhone: 233 / 466 * 0.65 =
// 0.325. At 160 dpi the quotient would be 1.46, yet 1 is expected. The pinch speed varies with the
// screen size in the Android rows, while both iOS rows have 150.
TEST(StartUp, PlatformAndDensityFactorsPerDevice) {
  using engine::Platform;
  struct Case {
    Platform platform;
    int w, h;
    float dpi;
    const char* model;
    float pinch, damping, turn, density;
  } cases[] = {
      {Platform::Android, 1280, 720, 320, "Pixel", 70, 4, 0.5f, 233.0f / 320},
      {Platform::Android, 1920, 1080, 420, "Pixel", 200, 4, 0.5f, 233.0f / 420},
      {Platform::Android, 3840, 2160, 160, "Tablet", 400, 4, 0.5f, 1},
      {Platform::IOS, 2048, 2732, 466, "iPad Pro", 150, 4, 0.3f, 233.0f / 466 * 0.65f},
      {Platform::IOS, 1170, 2532, 460, "iPhone 13", 150, 4, 0.3f, 233.0f / 460 * 0.9f},
      {Platform::Desktop, 1920, 1080, 160, "Desktop", 300, 20, 1, 1},
  };
  for (const auto& c : cases) {
    PlatformFactors p = platformFactors(c.platform, c.w, c.h);
    EXPECT_EQ(p.pinchzoomausnopeus, c.pinch) << c.model << " " << c.w << "x" << c.h;
    EXPECT_EQ(p.raahausvaimennuskerroin, c.damping);
    EXPECT_EQ(p.alustakerroinPyoritys, c.turn);
    DensityFactors d = densityFactors(0, 8, c.dpi, c.model, c.platform);
    EXPECT_FLOAT_EQ(d.nayttotiheyskerroin, c.density) << c.model;
  }
  EXPECT_FLOAT_EQ(densityFactors(0, 8, 466, "iPad", Platform::IOS).nayttotiheyskerroin, 0.325f);

  // The same through the start-up, which reads the engine's device profile.
  engine::DeviceProfile ipad;
  ipad.platform = Platform::IOS;
  ipad.model = "iPad Pro";
  ipad.dpi = 466;
  Started s("Selko", ipad);
  EXPECT_FLOAT_EQ(Testi::nayttotiheyskerroin, 0.325f);
  EXPECT_EQ(Testi::pinchzoomausnopeus, 150);
  // The logo's addition grows as the density factor shrinks: 20 / 0.325 is about 61.5.
  EXPECT_FLOAT_EQ(s.testi->Selkologolisays, 20 / 0.325f);
}

// The first case runs in a block of its own, so its engine is gone before the second starts. With
// nothing stored the language is 0.
TEST(StartUp, LanguageComesFromTheStoredSetting) {
  {
    Started s("Vaaro");
    EXPECT_EQ(Testi::kielivalinta, 0);
  }
  // Started runs its frames in the constructor, too early for a setting to be stored, so the steps
  // are spelled out here with the setting written first.
  engine::Engine eng;
  eng.settings.setInt("kieli", 2);
  std::string error;
  ASSERT_TRUE(buildEditionScene(eng.newScene(), "Vaaro", &error)) << error;
  eng.frame();
  eng.frame();
  EXPECT_EQ(Testi::kielivalinta, 2);
  EXPECT_FALSE(Testi::kielialku);
}

// The periods show that the record's block did run; the gate stays shut because no edition was
// selected. Five more frames make sure it doesn't open late. testi_start is shared between
// controllers, so a true left by an earlier test would fail here. The start position still at zero
// shows the opening flight was never prepared.
TEST(StartUp, UnknownTagLeavesTheControllerAtItsGate) {
  Started s("geopark");
  for (int i = 0; i < 5; ++i) s.eng.frame();
  EXPECT_FALSE(Muuttujat::asiakas.has_value());
  EXPECT_FALSE(Muuttujat::muuttujat_start);
  EXPECT_EQ(Muuttujat::palvelinmuuttujatlukuaika, 10);
  EXPECT_EQ(Muuttujat::geoparkhotspotaika, 30);
  EXPECT_FALSE(Testi::testi_start);
  EXPECT_FALSE(s.testi->startGate());
  EXPECT_TRUE(s.testi->alkukamerasijainti == engine::Vec3{});
}

// At start the whole model is drawn and the partial ones are off, colliders included. The call
// with -2 turns on Ruvaska's renderer and collider together, so what is seen is also what rays can
// hit, while Selus stays hidden.
TEST(StartUp, GeoparkShowsTheWholeModelOnly) {
  Started s("Geopark");
  engine::Scene& scene = s.eng.scene();
  EXPECT_TRUE(scene.find("Isomalli_MeshPart4")->get<engine::MeshRenderer>()->enabled);
  EXPECT_FALSE(scene.find("Ruvaska_MeshPart2")->get<engine::MeshRenderer>()->enabled);
  EXPECT_FALSE(scene.find("Virvajoki_MeshPart0")->colliders().front()->enabled);
  EXPECT_EQ(Muuttujat::rinteenkompassilukema, 360);  // root at 0 degrees, camera at 180
  s.testi->GeoparkMallienNakyvyys(-2);
  EXPECT_TRUE(scene.find("Ruvaska_MeshPart1")->get<engine::MeshRenderer>()->enabled);
  EXPECT_TRUE(scene.find("Ruvaska_MeshPart1")->colliders().front()->enabled);
  EXPECT_FALSE(scene.find("Selus_MeshPart0")->get<engine::MeshRenderer>()->enabled);
  // The index in buttonit must equal the number in the object's name.
  EXPECT_EQ(s.testi->buttonit[59], scene.find("Button (59)"));
}

}  // namespace
