// An idle frame draws nothing; every kind of visible change asks for a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/scene/components.hpp"
#include "shell/render/renderer.hpp"
#include "shell/render/sample_scene.hpp"
#include "tests/render/headless_gl.hpp"
#include "tests/render/image_compare.hpp"

using namespace shell::render;

namespace {

struct Change {
  const char* what;
  std::function<void(engine::Scene&, std::vector<engine::DrawItem>&, int& w)> apply;
};

TEST(Redraw, IdleFramesDrawNothingAndEachChangeDrawsOne) {
  testGlContext();
  OffscreenTarget target;
  ASSERT_TRUE(target.bind(64, 96));
  const Change changes[] = {
      {"object moved", [](engine::Scene& s, std::vector<engine::DrawItem>&, int&) { s.find("Marker")->translate({1, 0, 0}); }},
      {"camera turned", [](engine::Scene& s, std::vector<engine::DrawItem>&, int&) { s.find("Main Camera")->rotate({0, 2, 0}); }},
      {"parent turned", [](engine::Scene& s, std::vector<engine::DrawItem>&, int&) {
         s.find("Label")->setParent(s.find("Terrain"));
         s.find("Terrain")->rotate({0, 5, 0});
       }},
      // setPosition does not bump the line's version; the points themselves must count.
      {"line point set", [](engine::Scene& s, std::vector<engine::DrawItem>&, int&) { s.find("Line")->get<engine::LineRenderer>()->setPosition(3, {1, 2, 3}); }},
      {"renderer off", [](engine::Scene& s, std::vector<engine::DrawItem>&, int&) { s.find("Terrain")->get<engine::MeshRenderer>()->enabled = false; }},
      {"object hidden", [](engine::Scene& s, std::vector<engine::DrawItem>&, int&) { s.find("Marker")->setActive(false); }},
      {"sprite swapped", [](engine::Scene& s, std::vector<engine::DrawItem>&, int&) { s.find("Marker")->get<engine::SpriteRenderer>()->sprite = "other"; }},
      {"text changed", [](engine::Scene& s, std::vector<engine::DrawItem>&, int&) { s.find("Label")->get<engine::TextMesh>()->text = std::string("Laki"); }},
      {"texture swapped", [](engine::Scene& s, std::vector<engine::DrawItem>&, int&) { s.find("Terrain")->get<engine::MeshRenderer>()->material.mainTexture = "other"; }},
      {"line grown", [](engine::Scene& s, std::vector<engine::DrawItem>&, int&) {
         auto* l = s.find("Line")->get<engine::LineRenderer>();
         l->setPositionCount(l->positionCount() + 1);
       }},
      {"object scaled", [](engine::Scene& s, std::vector<engine::DrawItem>&, int&) { s.find("Label")->setLocalScale({2, 2, 2}); }},
      {"sprite object added", [](engine::Scene& s, std::vector<engine::DrawItem>&, int&) { s.create("New").add<engine::SpriteRenderer>().sprite = "x"; }},
      {"object destroyed", [](engine::Scene& s, std::vector<engine::DrawItem>&, int&) { s.destroy(*s.find("Marker")); }},
      {"gui label changed", [](engine::Scene&, std::vector<engine::DrawItem>& gui, int&) { gui.back().text = std::string("B"); }},
      {"gui item added", [](engine::Scene&, std::vector<engine::DrawItem>& gui, int&) { gui.push_back(gui.back()); }},
      {"screen resized", [](engine::Scene&, std::vector<engine::DrawItem>&, int& w) { w = 80; }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    engine::Scene scene;
    buildSampleScene(scene, {33, 1000, 64, 96});
    std::vector<engine::DrawItem> gui(1);
    gui[0].kind = "label";
    gui[0].text = std::string("A");
    int w = 64;
    Renderer r;
    FrameInput in{&scene, &gui, nullptr, w, 96};
    EXPECT_TRUE(r.needsRedraw(in));
    r.render(in);
    EXPECT_FALSE(r.needsRedraw(in)) << "an unchanged frame asked to be drawn";
    c.apply(scene, gui, w);
    in.width = w;
    EXPECT_TRUE(r.needsRedraw(in));
    r.render(in);
    EXPECT_FALSE(r.needsRedraw(in));
    EXPECT_EQ(r.stats().framesDrawn, 2u);
  }
}

// What the application does every frame without changing anything: poses and line points set
// to the values they have, a parent's pose written back. None of it asks for a frame, and the
// scene's stamps stay as they were.
TEST(Redraw, WritingEqualValuesIsNoChange) {
  testGlContext();
  OffscreenTarget target;
  ASSERT_TRUE(target.bind(64, 96));
  engine::Scene scene;
  buildSampleScene(scene, {33, 1000, 64, 96});
  scene.find("Label")->setParent(scene.find("Terrain"));
  Renderer r;
  FrameInput in{&scene, nullptr, nullptr, 64, 96};
  r.render(in);
  const uint64_t stamp = scene.changeStamp(), structure = scene.structureStamp();
  for (const char* name : {"Marker", "Label", "Terrain", "Main Camera"}) {
    engine::Object& o = *scene.find(name);
    o.setPosition(o.position());
    o.setLocalRotation(o.localRotation());
    o.setLocalScale(o.localScale());
    o.setActive(true);
  }
  auto* l = scene.find("Line")->get<engine::LineRenderer>();
  const uint64_t lineVersion = l->version;
  l->setPositionCount(l->positionCount());
  l->setPosition(2, l->getPosition(2));
  EXPECT_EQ(l->version, lineVersion);
  EXPECT_EQ(scene.changeStamp(), stamp);
  EXPECT_EQ(scene.structureStamp(), structure);
  EXPECT_FALSE(r.needsRedraw(in));
  // A move too small for the approximate vector equality (one float step) is still a change.
  engine::Vec3 p = scene.find("Marker")->localPosition();
  p.x = std::nextafter(p.x, 1e9f);
  scene.find("Marker")->setLocalPosition(p);
  EXPECT_TRUE(r.needsRedraw(in));
}

// A turning model is drawn reduced under a sharp GUI; a marker moving alone is no motion of
// the view; once the view has settled the renderer asks for the one sharp frame by itself,
// the picture a renderer that saw no motion draws, and then for nothing.
TEST(Redraw, MovingViewIsReducedAndTheSettledViewSharp) {
  testGlContext();
  OffscreenTarget target;
  ASSERT_TRUE(target.bind(64, 96));
  engine::Scene scene;
  buildSampleScene(scene, {33, 1000, 64, 96});
  Renderer r;
  FrameInput in{&scene, nullptr, nullptr, 64, 96, 0.0};
  r.render(in);
  EXPECT_EQ(r.stats().sceneScale, 1);
  for (int f = 1; f <= 3; ++f) {
    scene.find("Terrain")->rotate({0, 3, 0});
    in.time = f / 60.0;
    ASSERT_TRUE(r.needsRedraw(in));
    r.render(in);
    EXPECT_LT(r.stats().sceneScale, 1) << "frame " << f;
  }
  in.time = 4 / 60.0;
  EXPECT_FALSE(r.needsRedraw(in)) << "a frame asked for while the view settles";
  in.time = 1;
  ASSERT_TRUE(r.needsRedraw(in)) << "the settled view was left soft";
  r.render(in);
  EXPECT_EQ(r.stats().sceneScale, 1);
  Image settled = target.read();
  EXPECT_FALSE(r.needsRedraw(in));
  in.time = 2;
  EXPECT_FALSE(r.needsRedraw(in));

  Renderer still;
  still.render(in);
  EXPECT_EQ(compareImages(settled, target.read(), 0).differing, 0u);

  scene.find("Marker")->translate({1, 0, 0});
  in.time = 2.02;
  r.render(in);
  EXPECT_EQ(r.stats().sceneScale, 1) << "a marker moving alone drew the view reduced";
}

}  // namespace
