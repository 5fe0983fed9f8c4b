// The frame loop on a scene at rest: every step runs, and nothing is allocated.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/gui/gui.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/components.hpp"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The array forms too, so every new and delete of the program pairs malloc with free.
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
  const long before = g_allocations.load();
  for (int i = 0; i < 120; ++i) eng.frame();
  EXPECT_EQ(g_allocations.load() - before, 0) << "allocations in 120 frames at rest";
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
