// The model menu with the camera set down close above a sub-area: its third shows the
// detailed meshes at once, without a flight; the geopark button from far away only hides
// them again.
#include <gtest/gtest.h>

#include <string>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/core/edition_scene.hpp"
#include "app/core/register.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace {

TEST(ModelMenu, CloseAboveASubAreaItShowsAtOnce) {
  registerAppComponents();
  engine::Engine eng;
  eng.device.profile.width = 1080;
  eng.device.profile.height = 1920;
  eng.device.profile.dpi = 160;
  eng.device.profile.platform = engine::Platform::Android;
  eng.settings.setInt("kieli", 1);
  std::string err;
  ASSERT_TRUE(buildEditionScene(eng.newScene(), "Geopark", &err)) << err;
  for (int i = 0; i < 400; ++i) eng.frame();
  Testi::kaytylatausrutiini = 1;
  engine::Scene& scene = eng.scene();
  Testi& t = *scene.find("Vaarorinne")->get<Testi>();
  engine::Object& ruvaska = *scene.find("Ruvaska");
  engine::Object& kamera = *t.MyCamera;
  auto osaNakyy = [&] { return scene.find("Ruvaska_MeshPart0")->get<engine::MeshRenderer>()->enabled; };

  // Looking at the sub-area's middle from 900 away.
  kamera.setPosition(ruvaska.position() - kamera.forward() * 900);
  eng.frame();
  t.painettupainike = 10;
  eng.frame();
  EXPECT_EQ(Muuttujat::NytMalli.value_or(""), "Ruvaska");
  EXPECT_TRUE(osaNakyy());
  EXPECT_FALSE(t.paikannusajoOnOff) << "no flight when the sub-area is this close";
  EXPECT_EQ(t.painettupainike, 0);

  // Far away, the geopark button only returns to the whole model; the camera stays.
  kamera.setPosition(ruvaska.position() - kamera.forward() * 5000);
  eng.frame();
  const engine::Vec3 ennen = kamera.position();
  t.painettupainike = 12;
  eng.frame();
  EXPECT_EQ(Muuttujat::NytMalli.value_or(""), "Orvanto");
  EXPECT_FALSE(osaNakyy());
  EXPECT_FALSE(t.paikannusajoOnOff);
  EXPECT_TRUE(kamera.position() == ennen);
}

}  // namespace
