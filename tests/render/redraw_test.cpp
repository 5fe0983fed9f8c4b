// An idle frame draws nothing; every kind of visible change asks for a frame.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/components.hpp"
#include "shell/render/renderer.hpp"
#include "shell/render/sample_scene.hpp"
#include "tests/render/headless_gl.hpp"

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

}  // namespace
