// Cost of the engine's whole frame on the main thread, rendering aside, on the full edition
// scenes with their markers: every behaviour's per-frame and late steps, the tasks and the
// GUI passes. At rest (idle frames still step) and while a finger drags the model, as the
// desktop bench does. The counter frame% is the share of a 16.7 ms frame.
//
// Under callgrind, `--toggle-collect='*ajettuRuutu*'` counts the frames alone, without the
// scene's set-up; divide by the calls of ajettuRuutu for instructions a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/common/edition_phone.hpp"
#include "engine/runtime/engine.hpp"
#include "tools/status_server/status_server.hpp"

namespace {

const char* const kPainokset[] = {"Vaaro", "Kupura", "Selko", "Geopark"};
constexpr double kRuutu = 1.0 / 60;   // s, one frame
constexpr float kVeto = 0.3f;         // the finger sweeps this share of the screen width each way
constexpr float kVetoJakso = 300;     // frames a sweep there and back

engine::EngineOptions asetukset() {
  engine::EngineOptions eo;
  eo.settleLoopbackDownloads = true;  // the markers are filled as the sample server answers
  return eo;
}

// The edition past its opening flight, its markers filled by the sample server at noon.
struct Ajo {
  std::unique_ptr<status_server::Palvelin> palvelin;
  engine::Engine eng{asetukset()};
  explicit Ajo(const std::string& painos) {
    status_server::Asetukset a;
    a.juuri = std::string(MAASTO_CONTENT_DIR) + "/server";
    a.aika = "12:00";
    palvelin = std::make_unique<status_server::Palvelin>(a);
    if (palvelin->kaynnista() <= 0) throw std::runtime_error("the sample server cannot listen on loopback");
    eng.web.setServerHost(palvelin->origin());
    bench::openEditionOnPhone(eng, painos);
  }
};

// Out of line, so that callgrind can count exactly the timed frames.
[[gnu::noinline]] void ajettuRuutu(engine::Engine& eng) { eng.frame(); }

struct Ajastin {
  double summa = 0;
  long n = 0;
  void ruutu(engine::Engine& eng) {
    const auto a = std::chrono::steady_clock::now();
    ajettuRuutu(eng);
    summa += std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
    ++n;
  }
  void raportti(benchmark::State& state) const {
    state.SetLabel(kPainokset[state.range(0)]);
    state.counters["frame%"] = n > 0 ? 100 * summa / static_cast<double>(n) / kRuutu : 0;
  }
};

void levossa(benchmark::State& state) {
  Ajo ajo(kPainokset[state.range(0)]);
  Ajastin ajastin;
  for (auto _ : state) ajastin.ruutu(ajo.eng);
  ajastin.raportti(state);
}

void raahaten(benchmark::State& state) {
  Ajo ajo(kPainokset[state.range(0)]);
  engine::Input& in = ajo.eng.input;
  const engine::Vec2 keski{540, 960};
  in.touchDown(1, keski);
  ajo.eng.frame();
  Ajastin ajastin;
  long f = 0;
  for (auto _ : state) {
    const float x = kVeto * 1080 * std::sin(6.2831853f * static_cast<float>(f++) / kVetoJakso);
    in.touchMove(1, {keski.x + x, keski.y + 0.3f * x});
    ajastin.ruutu(ajo.eng);
  }
  in.touchUp(1);
  ajastin.raportti(state);
}

}  // namespace

BENCHMARK(levossa)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(raahaten)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
