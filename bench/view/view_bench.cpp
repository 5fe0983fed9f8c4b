// Cost of the main controller's frame step per frame, ray casts included, on the full edition
// scenes: during a continuous two-finger gesture and during a mouse rotation. The goal is at
// most 2 % of a 16.7 ms frame. Only the frame step is timed (manual time), not the rest of
// the engine's frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "app/controller/testi.hpp"
#include "app/core/edition_scene.hpp"
#include "app/core/register.hpp"
#include "app/view/view.hpp"
#include "engine/runtime/engine.hpp"

namespace {

const char* const kPainokset[] = {"Vaaro", "Kupura", "Selko", "Geopark"};
double gAika = 0;  // seconds spent in the frame step during the last frame

void ajastettu(Testi& t) {
  auto a = std::chrono::steady_clock::now();
  view::frameStep(t);
  gAika = std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

struct Ajo {
  engine::Engine eng;
  Ajo(const std::string& painos) {
    registerAppComponents();
    Testi::frameStep = &ajastettu;
    eng.device.profile.width = 1080;
    eng.device.profile.height = 1920;
    eng.device.profile.dpi = 420;
    eng.device.profile.platform = engine::Platform::Android;
    std::string err;
    if (!buildEditionScene(eng.newScene(), painos, &err)) throw std::runtime_error(err);
    for (int i = 0; i < 400; ++i) eng.frame();  // past the intro flight
  }
};

void kaksiSormea(benchmark::State& state) {
  Ajo ajo(kPainokset[state.range(0)]);
  engine::Input& in = ajo.eng.input;
  in.touchDown(1, {340, 960});
  in.touchDown(2, {740, 960});
  ajo.eng.frame();
  long i = 0;
  for (auto _ : state) {
    // Alternating pinch and sweep keeps every two-finger path busy.
    const float s = std::sin(static_cast<float>(i) * 0.2f) * 60;
    in.touchMove(1, {340 - s, 960 + s * 0.3f});
    in.touchMove(2, {740 + s, 960 - s * 0.5f});
    ajo.eng.frame();
    state.SetIterationTime(gAika);
    ++i;
  }
  state.SetLabel(kPainokset[state.range(0)]);
}

void hiiriKierto(benchmark::State& state) {
  Ajo ajo(kPainokset[state.range(0)]);
  for (Testi* t : ajo.eng.scene().all<Testi>()) t->todellinenraahausOnOff = false;
  engine::Input& in = ajo.eng.input;
  in.mouseDown(0, {540, 900});
  ajo.eng.frame();
  long i = 0;
  for (auto _ : state) {
    const float s = std::sin(static_cast<float>(i) * 0.05f) * 300;
    in.mouseMove({540 + s, 900 + s * 0.2f});
    ajo.eng.frame();
    state.SetIterationTime(gAika);
    ++i;
  }
  state.SetLabel(kPainokset[state.range(0)]);
}

}  // namespace

BENCHMARK(kaksiSormea)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(hiiriKierto)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
