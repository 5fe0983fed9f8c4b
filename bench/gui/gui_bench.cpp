// Cost of one frame's GUI passes on the full edition scenes with their markers: every
// behaviour's GUI step in the layout pass, one pass per input event and the repaint, as the
// engine runs them. Timed alone after each frame (manual time); the counter frame% is the
// share of a 16.7 ms frame, whose goal is at most 2 %.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "app/controller/testi.hpp"
#include "bench/common/edition_phone.hpp"
#include "engine/runtime/engine.hpp"

namespace {

const char* const kPainokset[] = {"Vaaro", "Kupura", "Selko", "Geopark"};
constexpr double kRuutu = 1.0 / 60;  // s, one frame

struct Ajo {
  engine::Engine eng;
  explicit Ajo(const std::string& painos) {
    bench::openEditionOnPhone(eng, painos);
    // The geopark's menu as after its loading screen, with the settings bar open.
    Testi::kaytylatausrutiini = 1;
    for (Testi* t : eng.scene().all<Testi>()) t->asetusvieritysvaihe = t->asetusvierityslimitti;
    for (int i = 0; i < 10; ++i) eng.frame();
  }
  double passit() {
    const auto a = std::chrono::steady_clock::now();
    eng.runGuiPasses();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
  }
};

void raportti(benchmark::State& state, double summa, long n) {
  state.SetLabel(kPainokset[state.range(0)]);
  state.counters["frame%"] = n > 0 ? 100 * summa / n / kRuutu : 0;
}

// The menu at rest: a layout pass and a repaint per frame.
void levossa(benchmark::State& state) {
  Ajo ajo(kPainokset[state.range(0)]);
  double summa = 0;
  long n = 0;
  for (auto _ : state) {
    ajo.eng.frame();
    const double s = ajo.passit();
    state.SetIterationTime(s);
    summa += s;
    ++n;
  }
  raportti(state, summa, n);
}

// The mouse drags over the map: a drag event per frame on top of layout and repaint.
void raahaten(benchmark::State& state) {
  Ajo ajo(kPainokset[state.range(0)]);
  engine::Input& in = ajo.eng.input;
  in.mouseDown(0, {540, 900});
  ajo.eng.frame();
  double summa = 0;
  long n = 0;
  for (auto _ : state) {
    const float s = std::sin(static_cast<float>(n) * 0.05f) * 300;
    in.mouseMove({540 + s, 900 + s * 0.2f});
    ajo.eng.frame();
    const double aika = ajo.passit();
    state.SetIterationTime(aika);
    summa += aika;
    ++n;
  }
  raportti(state, summa, n);
}

}  // namespace

BENCHMARK(levossa)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(raahaten)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
