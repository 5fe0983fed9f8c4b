// A real edition left alone after its intro asks for no frames: the desktop loop then draws
// nothing (a phone would save its battery), while a touch asks for one again.
#include <gtest/gtest.h>

#include <sstream>

#include "app/core/edition_scene.hpp"
#include "app/core/register.hpp"
#include "engine/ui/ui_system.hpp"
#include "shell/render/engine_frame.hpp"
#include "shell/render/renderer.hpp"
#include "shell/scenario/runner.hpp"
#include "tests/render/headless_gl.hpp"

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
    eng.input.touchUp(1);
  }
}
