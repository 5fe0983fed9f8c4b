// One measurement segment update per edition (straight-line pieces, 1999 terrain samples,
// texts), against the same segment's ray casts alone. The segment crosses the middle of
// the terrain model.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/core/edition_scene.hpp"
#include "app/measure/measure.hpp"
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

// The rays of one update: the straight-line casts (one along the line and one down per
// piece) and the 1999 vertical samples, against the same colliders.
void BM_SegmentRaysOnly(benchmark::State& state, const char* tag) {
  Valmis v = valmistele(tag);
  if (!v.t) {
    state.SkipWithError("scene");
    return;
  }
  Testi& t = *v.t;
  engine::Object& root = *t.rinnoramuuttuja;
  const Vec3 alas = -root.up();
  const Vec3 askel = (v.b - v.a) / 2000.0f;
  engine::RaycastHit hit;
  for (auto _ : state) {
    Vec3 s = v.a;
    for (int i = 0; i < 30; ++i) {
      Vec3 d = (v.b - s).normalized();
      Vec3 e = measure::maastoOsuma(t, engine::Ray(s + d, d), hit, 4000) ? hit.point : v.b;
      measure::maastoOsuma(t, engine::Ray((s + e) * 0.5f, alas), hit, 10000);
      s = e;
      if ((e - v.b).magnitude() < 5) break;
    }
    for (int k = 1; k < 2000; ++k)
      benchmark::DoNotOptimize(measure::maastoOsuma(
          t, engine::Ray(v.a + askel * static_cast<float>(k) + root.up() * 1000, alas), hit, 2000));
  }
}

#define EDITION(name)                                                                      \
  BENCHMARK_CAPTURE(BM_SegmentUpdate, name, #name)->Unit(benchmark::kMillisecond);        \
  BENCHMARK_CAPTURE(BM_SegmentRaysOnly, name, #name)->Unit(benchmark::kMillisecond);
EDITION(Vaaro)
EDITION(Kupura)
EDITION(Selko)
EDITION(Geopark)

}  // namespace

BENCHMARK_MAIN();
