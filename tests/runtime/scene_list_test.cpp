#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"

namespace {

// Two scenes that say which they are, and one that cannot be built.
std::vector<engine::BuildScene> build() {
  auto named = [](const char* n) {
    return [n](engine::Scene& s, std::string*) {
      s.create(n);
      return true;
    };
  };
  return {{"eka", named("eka"), false},
          {"toka", named("toka"), true},
          {"rikki", [](engine::Scene& s, std::string* e) {
             s.create("puolikas");
             *e = "broken on purpose";
             return false;
           }, false}};
}

TEST(SceneList, RequestsLoadBeforeTheNextFrameAndFailuresKeepTheScene) {
  engine::LogCapture log(true);
  engine::Engine eng;
  eng.setBuildScenes(build());
  ASSERT_TRUE(eng.openScene(0));
  EXPECT_TRUE(eng.scene().find("eka"));
  // A request waits for the next frame; a later request replaces an earlier one.
  eng.loadScene(2);
  eng.loadScene(1);
  EXPECT_TRUE(eng.scene().find("eka"));
  eng.frame();
  EXPECT_TRUE(eng.scene().find("toka"));
  EXPECT_EQ(eng.sceneIndex(), 1);
  EXPECT_EQ(eng.scenesLoaded(), 2);
  // A scene that cannot be built, or an index not in the build, leaves the scene as it was.
  std::string why;
  EXPECT_FALSE(eng.openScene(2, &why));
  EXPECT_EQ(why, "rikki: broken on purpose");
  eng.loadScene(7);
  EXPECT_EQ(eng.pendingScene(), -1);
  eng.frame();
  EXPECT_TRUE(eng.scene().find("toka"));
  EXPECT_FALSE(eng.scene().find("puolikas"));
  EXPECT_EQ(eng.scenesLoaded(), 2);
  EXPECT_TRUE(log.contains("build index 7"));
}

TEST(SceneList, OnAndroidAnExpansionSceneWaitsForTheMainFile) {
  engine::LogCapture log(true);
  engine::Engine eng;
  eng.device.profile.platform = engine::Platform::Android;
  eng.setBuildScenes(build());
  ASSERT_TRUE(eng.openScene(0));
  eng.loadScene(1);
  for (int i = 0; i < 3; ++i) eng.frame();
  EXPECT_EQ(eng.sceneIndex(), 0);
  EXPECT_EQ(eng.pendingScene(), 1);
  EXPECT_EQ(log.count("waits for the main expansion file"), 1u);
}

}  // namespace
