// The minor scene scripts in a small scene: the press logger hears a press on its own
// collider only, the frame counter counts, and polygonOsuma finds the status object.
#include <gtest/gtest.h>

#include "app/startup/minor.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace {

TEST(MinorScripts, PressLoggerCounterAndFinder) {
  engine::Engine eng;
  eng.device.profile.width = 400;
  eng.device.profile.height = 400;
  engine::Scene& s = eng.scene();
  auto& cam = s.create("Main Camera");
  cam.tag = "MainCamera";
  cam.add<engine::Camera>();
  auto& pallo = s.create("pallo");
  pallo.setPosition({0, 0, 10});
  pallo.add<engine::SphereCollider>().radius = 1;
  pallo.add<hiiripainallus>();
  auto& laskuri = s.create("laskuri").add<testaamassa>();
  s.create("Tekstinesittely");
  auto& osuma = s.create("osuma").add<polygonOsuma>();

  engine::LogCapture log(true);
  eng.input.mouseMove({20, 20});
  eng.input.mouseDown(0, {20, 20});
  eng.frame();
  eng.input.mouseUp(0);
  EXPECT_FALSE(log.contains("Hiirenpainallus!")) << "a press beside the ball";
  eng.input.mouseMove({200, 200});
  eng.input.mouseDown(0, {200, 200});
  eng.frame();
  eng.input.mouseUp(0);
  eng.frame();
  EXPECT_EQ(log.count("Hiirenpainallus!"), 1u);
  EXPECT_EQ(laskuri.kokeilumuuttuja, 3);
  EXPECT_TRUE(log.contains("] D 3"));
  EXPECT_EQ(osuma.teksties, s.find("Tekstinesittely"));
}

}  // namespace
