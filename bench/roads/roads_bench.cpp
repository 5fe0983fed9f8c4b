// The road tool on the sample export: the join of Lajittelekoordinaatit by its coordinate
// index against the plain pass over all rows (same output), and the batch precompute of the
// whole fine road grid (goal: at most 10 s) against one geometric search per road point,
// its lower bound per looked-up point.
#include <benchmark/benchmark.h>

#include "app/places/tools/roads/chains.hpp"
#include "app/places/tools/roads/fine_grid.hpp"
#include "app/places/tools/roads/road_export.hpp"
#include "app/places/tools/roads/table_files.hpp"
#include "engine/core/log.hpp"

namespace {

const std::filesystem::path kContent = MAASTO_CONTENT_DIR;

const tiet::RaakaTiet& raaka() {
  static tiet::RaakaTiet r = [] {
    engine::Log::global().setStderr(false);
    return tiet::tiestoparserointi(tiet::lueTiedosto(kContent / "sources/tiet_work.txt"), tiet::geoparkinMuunnin());
  }();
  return r;
}

void BM_Lajittele(benchmark::State& state) {
  const auto liitos = static_cast<tiet::Liitos>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(tiet::lajitteleKoordinaatit(raaka(), liitos));
  state.counters["points"] = static_cast<double>(raaka().N.size());
}
BENCHMARK(BM_Lajittele)->Arg(static_cast<int>(tiet::Liitos::Hajautus))->Arg(static_cast<int>(tiet::Liitos::Neliollinen))
    ->Unit(benchmark::kMillisecond);

const tiet::Tietaulut& taulut() {
  static tiet::Tietaulut t = [] {
    engine::Log::global().setStderr(false);
    return tiet::lueTietaulut(kContent / "resources");
  }();
  return t;
}

void BM_PienruudutusKaikki(benchmark::State& state) {
  const tiet::Pudotus pudotus = tiet::geoparkinPudotus();
  for (auto _ : state) {
    std::string nimi;
    benchmark::DoNotOptimize(
        tiet::pienruudutusKaikki(taulut().verkko(), tiet::kHienoRivit, tiet::kHienoSarakkeet, pudotus, nimi));
  }
  state.counters["cells"] = tiet::kHienoRivit * tiet::kHienoSarakkeet;
}
BENCHMARK(BM_PienruudutusKaikki)->Unit(benchmark::kMillisecond);

// The same search at every road point, each in a fresh coarse cell (no candidate reuse).
void BM_HakuPisteittain(benchmark::State& state) {
  const auto v = taulut().verkko();
  for (auto _ : state) {
    std::string nimi;
    for (size_t i = 0; i < v.N.size(); i += 64) {
      tiet::Tiehaku tila;
      benchmark::DoNotOptimize(tiet::lahinTie(v, v.E[i], v.N[i], nimi, tila));
    }
  }
  state.counters["queries"] = static_cast<double>(v.N.size() / 64 + 1);
}
BENCHMARK(BM_HakuPisteittain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
