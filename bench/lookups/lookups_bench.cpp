// The lookups under the crosshair on the geopark scene with its tables loaded, each against
// what it is built around:
// - one place name lookup (near: the 3 x 3 grid cells; far: the 5 x 5 cells, 500000 class
//   only) against one terrain drop at the same crosshair points, the ray it casts;
// - one frame of the in-program road grid precompute (one fine cell a frame) against a frame
//   at rest in the same view, the cost of the whole frame with and without its cell.
// Figures are microseconds per lookup or per frame; the closing table gives the ratios.
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/controller/terrain_drop.hpp"
#include "app/controller/testi.hpp"
#include "app/core/edition_scene.hpp"
#include "app/core/register.hpp"
#include "app/places/crosshair_names_step.hpp"
#include "app/places/roads/fine_cells.hpp"
#include "bench/common/ratio_table.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace {

constexpr float kNimiRaja = 3501.6f, kNimiPois = 5836;  // the lookup's distance bands, model units

struct Geopark {
  engine::Engine e;
  Testi* t = nullptr;
  std::vector<engine::Vec3> lahella, kaukana;  // crosshair points on the terrain, world space
  engine::Object* maasto = nullptr;            // the terrain object a crosshair ray hits
  engine::Vec3 kamera, kaukaaKamera;           // the start view's camera, and pulled back from it

  Geopark() {
    engine::Log::global().setStderr(false);
    registerAppComponents();
    e.settings.setInt("kieli", 1);
    std::string err;
    if (!buildEditionScene(e.newScene(), "Geopark", &err)) throw std::runtime_error(err);
    for (int i = 0; i < 420; ++i) e.frame();  // tables loaded, past the intro flight
    t = e.scene().find("Vaarorinne")->get<Testi>();
    if (Testi::paikattietladattu != 1 || !Testi::hitsadetys.osui) throw std::runtime_error("geopark not ready");
    maasto = Testi::hitsadetys.object;
    kamera = t->MyCamera->position();
    // Far from the start view the camera stands back: the far band of the lookup.
    kaukaaKamera = kamera - t->MyCamera->forward() * kNimiRaja;
    for (float n = -2000; n <= 2000; n += 125)
      for (float x = -2300; x <= 2300; x += 125) {
        auto p = pudotaMaastoon(pudotus(), x, n);
        if (!p) continue;
        if (engine::Vec3::distance(*p, kamera) < kNimiRaja) lahella.push_back(*p);
        const float d = engine::Vec3::distance(*p, kaukaaKamera);
        if (d >= kNimiRaja && d < kNimiPois) kaukana.push_back(*p);
      }
    if (lahella.empty() || kaukana.empty()) throw std::runtime_error("no crosshair points in a distance band");
  }
  Maastopudotus pudotus() const {
    Maastopudotus p;
    p.runko = t->rinnoramuuttuja;
    p.isomalli = &t->IsomalliColliderjoukko;
    p.lahtokorkeus = 5000;
    return p;
  }
};

Geopark& geopark() {
  static Geopark g;
  return g;
}

const std::vector<engine::Vec3>& pisteet(Geopark& g, int kaukaa) { return kaukaa ? g.kaukana : g.lahella; }

void BM_Nimihaku(benchmark::State& st) {
  Geopark& g = geopark();
  const auto& p = pisteet(g, static_cast<int>(st.range(0)));
  g.t->MyCamera->setPosition(st.range(0) ? g.kaukaaKamera : g.kamera);
  size_t i = 0, loydetty = 0, kaikki = 0;
  for (auto _ : st) {
    KeskipisteOsuma& h = Testi::hitsadetys;
    h.osui = true;
    h.object = g.maasto;
    h.point = p[i++ % p.size()];
    paikat::nimiKeskipisteessa(*g.t);
    loydetty += !g.t->nimipaikkanimi.empty();
    ++kaikki;
  }
  g.t->MyCamera->setPosition(g.kamera);
  st.counters["points"] = static_cast<double>(p.size());
  st.counters["named"] = static_cast<double>(loydetty) / static_cast<double>(std::max<size_t>(1, kaikki));
}

// The drop the lookup makes for the place it finds, here at the crosshair point itself.
void BM_Pudotus(benchmark::State& st) {
  Geopark& g = geopark();
  const auto& p = pisteet(g, static_cast<int>(st.range(0)));
  const Maastopudotus pud = g.pudotus();
  size_t i = 0;
  for (auto _ : st) {
    const engine::Vec3 paikka = g.t->rinnoramuuttuja->inverseTransformPoint(p[i++ % p.size()]);
    benchmark::DoNotOptimize(pudotaMaastoon(pud, paikka.x, paikka.z));
  }
}

void BM_LepoFrame(benchmark::State& st) {
  Geopark& g = geopark();
  for (auto _ : st) g.e.frame();
}

// The precompute mode as its task drives it, along the grid's middle rows: the frame step
// drops the cell's centre, searches it and writes the cell.
void BM_RuudutusFrame(benchmark::State& st) {
  Geopark& g = geopark();
  const tiet::Tielaajuus l{Testi::tiepohjoisin, Testi::tieitaisin, Testi::tieetelaisin, Testi::tielantisin};
  const int rivit = Testi::tieruudutNmaara, sarakkeet = Testi::tieruudutEmaara;
  int solu = rivit / 2 * sarakkeet, tiella = 0, kaikki = 0;
  for (auto _ : st) {
    const tiet::Keskipiste k = tiet::solunKeskipiste(l, solu % sarakkeet, solu / sarakkeet, rivit, sarakkeet);
    Testi::tieruutupiste = {k.e, k.n};
    Testi::tieruudutustila = solu;
    g.e.frame();
    if (Testi::tieruudutusvalmis != solu) st.SkipWithError("the frame did not compute its cell");
    tiella += g.t->tieruudut[static_cast<size_t>(solu)] >= 0;
    ++kaikki;
    solu = (solu + 1) % (rivit * sarakkeet);
  }
  st.counters["on_road"] = static_cast<double>(tiella) / std::max(1, kaikki);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  auto reg = [](const char* nimi, void (*f)(benchmark::State&)) {
    return bench::withMin(benchmark::RegisterBenchmark(nimi, f))->Unit(benchmark::kMicrosecond);
  };
  reg("name_lookup/near", BM_Nimihaku)->Arg(0);
  reg("drop/near", BM_Pudotus)->Arg(0);
  reg("name_lookup/far", BM_Nimihaku)->Arg(1);
  reg("drop/far", BM_Pudotus)->Arg(1);
  // The frame at rest first: the precompute mode is never left.
  reg("frame_at_rest", BM_LepoFrame)->MinTime(1);
  reg("frame_precompute", BM_RuudutusFrame)->MinTime(1);
  const std::vector<bench::RatioRow> rows = {
      {"name lookup, near", "name_lookup/near", "drop/near"},
      {"name lookup, far", "name_lookup/far", "drop/far"},
      {"precompute frame", "frame_precompute", "frame_at_rest"},
  };
  bench::RatioReporter reporter(rows, "lookup", "reference", "", 1e-6);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
