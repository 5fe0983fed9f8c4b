// A real edition left alone after its intro asks for no frames: the desktop loop then draws
// nothing (a phone would save its battery), while a touch asks for one again. A drag is drawn
// reduced, and once the view has come to rest one sharp frame follows, the same picture a
// renderer that saw no motion draws.
#include <gtest/gtest.h>

#include <sstream>

#include "app/core/edition_scene.hpp"
#include "app/core/register.hpp"
#include "engine/ui/ui_system.hpp"
#include "shell/render/engine_frame.hpp"
#include "shell/render/renderer.hpp"
#include "shell/scenario/runner.hpp"
#include "tests/render/headless_gl.hpp"
#include "tests/render/image_compare.hpp"

using namespace shell::render;

TEST(IdleEdition, StillAfterTheIntroAndRedrawnOnATouch) {
  engine::registerUiComponents();
  registerAppComponents();
  testGlContext();
  OffscreenTarget target;
  for (const char* edition : {"Vaaro", "Kupura", "Selko", "Geopark"}) {
    SCOPED_TRACE(edition);
    auto parsed = scenario::parseScript(std::string("edition ") + edition +
                                        "\ndevice android 108 192 42\nsetting-int kieli 2\nwait 8\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    scenario::RunOptions opts;
    opts.buildScene = [](engine::Scene& scene, const std::string& tag, std::string* error) {
      return buildEditionScene(scene, tag, error);
    };
    std::ostringstream dumps;
    scenario::Runner runner(opts, dumps);
    ASSERT_TRUE(runner.run(parsed.commands)) << runner.error();
    engine::Engine& eng = *runner.engine();
    ASSERT_TRUE(target.bind(108, 192));
    Renderer renderer(optionsFor(eng));
    renderer.render(frameOf(eng));
    int asked = 0;
    for (int f = 0; f < 120; ++f) {
      eng.frame();
      if (renderer.needsRedraw(frameOf(eng))) {
        ++asked;
        renderer.render(frameOf(eng));
      }
    }
    EXPECT_EQ(asked, 0) << "idle frames that asked to be drawn";
    eng.input.touchDown(1, {54, 96});
    eng.frame();
    eng.input.touchMove(1, {74, 110});
    eng.frame();
    EXPECT_TRUE(renderer.needsRedraw(frameOf(eng))) << "a drag left the frame as it was";
    int reduced = 0;
    float lastScale = 0;
    for (int f = 0; f < 600; ++f) {
      if (f < 10) eng.input.touchMove(1, {74.f + 3 * static_cast<float>(f), 110});
      if (f == 10) eng.input.touchUp(1);
      eng.frame();
      if (!renderer.needsRedraw(frameOf(eng))) continue;
      renderer.render(frameOf(eng));
      lastScale = renderer.stats().sceneScale;
      if (lastScale < 1) ++reduced;
    }
    EXPECT_GT(reduced, 0) << "the drag was drawn sharp";
    EXPECT_EQ(lastScale, 1) << "the view came to rest and stayed soft";
    for (int f = 0; f < 60; ++f) {
      eng.frame();
      EXPECT_FALSE(renderer.needsRedraw(frameOf(eng))) << "a frame asked for at rest after the drag";
    }
    Image settled = target.read();
    Renderer fresh(optionsFor(eng));
    fresh.render(frameOf(eng));
    ImageDiff d = compareImages(settled, target.read(), 0);
    EXPECT_EQ(d.differing, 0u) << "the sharp frame after the drag differs from a still one";
  }
}
