// The frame loop on a scene at rest: every step runs, and nothing is allocated.
#include <gtest/gtest.h>

#include "engine/gui/gui.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/components.hpp"
#include "tests/alloc_count/alloc_count.hpp"

namespace {

// A behaviour that does what a map controller does every frame at rest: reads the clock and
// input, casts a ray and draws a few GUI controls.
class Busy : public engine::Behaviour {
 public:
  const char* typeName() const override { return "Busy"; }
  void update() override {
    auto* e = engine();
    steps += e->input.getMouseButton(0) ? 2 : 1;
    last = e->clock.time();
  }
  void onGui() override {
    auto& gui = engine()->gui;
    gui.box({10, 10, 200, 40}, label);
    if (gui.button({10, 60, 200, 40}, button)) ++clicks;
    gui.label({10, 110, 200, 40}, label);
  }
  long steps = 0;
  int clicks = 0;
  double last = 0;
  std::string label = "Mittaus: karttaetäisyys ja maastomitta";
  std::string button = "Alkuun / Reset of the whole view";
};

TEST(IdleFrame, AStillSceneRunsEveryStepAndAllocatesNothing) {
  engine::Engine eng;
  auto& scene = eng.scene();
  auto& cam = scene.create("Main Camera");
  cam.tag = "MainCamera";
  cam.add<engine::Camera>();
  auto& ball = scene.create("ball");
  ball.add<engine::SphereCollider>();
  auto& busy = scene.create("controller").add<Busy>();

  for (int i = 0; i < 5; ++i) eng.frame();  // start steps, first layouts, caches
  const long before = alloc_count::varauksia();
  for (int i = 0; i < 120; ++i) eng.frame();
  EXPECT_EQ(alloc_count::varauksia() - before, 0) << "allocations in 120 frames at rest";
  EXPECT_EQ(busy.steps, 125);
  EXPECT_EQ(eng.gui.drawList().size(), 3u);
  EXPECT_FALSE(eng.gui.lastRepaintChanged());
}

// A failing step is contained: the frame goes on with the next behaviour and the next frame.
class Failing : public engine::Behaviour {
 public:
  const char* typeName() const override { return "Failing"; }
  void update() override {
    ++tries;
    throw std::runtime_error("text '12,5;;' is no number");
  }
  int tries = 0;
};

TEST(FrameLoop, AFailingStepEndsOnlyThatStep) {
  engine::Engine eng;
  auto& scene = eng.scene();
  auto& failing = scene.create("a").add<Failing>();
  auto& busy = scene.create("b").add<Busy>();
  for (int i = 0; i < 3; ++i) eng.frame();
  EXPECT_EQ(failing.tries, 3);
  EXPECT_EQ(busy.steps, 3);
}

}  // namespace
