// One measurement segment update per edition (straight-line pieces, 1999 terrain samples,
// texts), against the same segment's ray casts alone, made the way the update makes them:
// the same collider list gathered once, the same piece search, origins and limits. The
// segment crosses the middle of the terrain model. The closing table gives update / casts.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/core/edition_scene.hpp"
#include "app/measure/measure.hpp"
#include "app/measure/palat.hpp"
#include "bench/common/ratio_table.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace {

using engine::Vec3;

struct Valmis {
  std::unique_ptr<engine::Engine> eng;
  Testi* t = nullptr;
  Vec3 a, b;
};

Valmis valmistele(const char* tag) {
  Valmis v;
  v.eng = std::make_unique<engine::Engine>();
  std::string error;
  engine::Scene& scene = v.eng->newScene();
  if (!buildEditionScene(scene, tag, &error)) return v;
  for (int i = 0; i < 5 && !Testi::testi_start; ++i) v.eng->frame();
  v.t = scene.find("Vaarorinne")->get<Testi>();
  v.t->etaisyyssuhde = 1;
  engine::Object& root = *v.t->rinnoramuuttuja;
  auto maa = [&](float x, float z) {
    engine::RaycastHit hit;
    measure::maastoOsuma(*v.t, engine::Ray(root.transformPoint({x, 100000, z}), -root.up()), hit, 1e7f);
    return hit.point;
  };
  v.a = maa(-500, -300);
  v.b = maa(500, 300);
  return v;
}

void BM_SegmentUpdate(benchmark::State& state, const char* tag) {
  Valmis v = valmistele(tag);
  if (!v.t) {
    state.SkipWithError("scene");
    return;
  }
  v.t->mittauspiste1 = v.a;
  v.t->maastoviivavuorossa = 1;
  measure::paivitaLoppupiste(*v.t, v.b, false);  // BVH builds outside the timing
  for (auto _ : state) {
    measure::paivitaLoppupiste(*v.t, v.b, false);
    benchmark::DoNotOptimize(v.t->maastometrimitta);
  }
}

// The casts of one update and nothing else: the pieces of the straight line (one cast along
// the line and one down per piece) and the 1999 vertical samples, through physics::raycast
// on the controller's collider list as the update's terrain test does. The numbers mirror
// the segment's own (app/measure/segment.cpp).
void BM_SegmentRaysOnly(benchmark::State& state, const char* tag) {
  constexpr float kAlasMatka = 10000, kNayteNosto = 1000, kNayteMatka = 2000;
  constexpr int kNaytteet = 2000;
  Valmis v = valmistele(tag);
  if (!v.t) {
    state.SkipWithError("scene");
    return;
  }
  Testi& t = *v.t;
  const std::vector<engine::Collider*>& maasto = t.IsomalliColliderjoukko;
  engine::Object& root = *t.rinnoramuuttuja;
  const Vec3 ylos = root.up(), alas = -ylos;
  const Vec3 askel = (v.b - v.a) / static_cast<float>(kNaytteet);
  auto osuma = [&](Vec3 o, Vec3 d, float max) -> std::optional<Vec3> {
    engine::RaycastHit hit;
    if (engine::physics::raycast(maasto, engine::Ray(o, d), hit, max)) return hit.point;
    return std::nullopt;
  };
  auto maanPaalla = [&](Vec3 p) {
    engine::RaycastHit hit;
    return engine::physics::raycast(maasto, engine::Ray(p, alas), hit, kAlasMatka);
  };
  engine::RaycastHit hit;
  for (auto _ : state) {
    benchmark::DoNotOptimize(measure::suoranPalat(v.a, v.b, osuma, maanPaalla, t.viivamaara));
    for (int k = 1; k < kNaytteet; ++k)
      benchmark::DoNotOptimize(engine::physics::raycast(
          maasto, engine::Ray(v.a + askel * static_cast<float>(k) + ylos * kNayteNosto, alas), hit, kNayteMatka));
  }
}

const char* const kPainokset[] = {"Vaaro", "Kupura", "Selko", "Geopark"};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::vector<bench::RatioRow> rows;
  for (const char* tag : kPainokset) {
    const std::string update = std::string("update/") + tag, rays = std::string("rays_only/") + tag;
    bench::withMin(benchmark::RegisterBenchmark(update.c_str(), BM_SegmentUpdate, tag))->Unit(benchmark::kMillisecond);
    bench::withMin(benchmark::RegisterBenchmark(rays.c_str(), BM_SegmentRaysOnly, tag))->Unit(benchmark::kMillisecond);
    rows.push_back({tag, update, rays});
  }
  bench::RatioReporter reporter(rows, "update", "casts", "", 1e-3);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
