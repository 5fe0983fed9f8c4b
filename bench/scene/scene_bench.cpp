// Scene creation per edition: load (heightmap meshes, objects), then the BVH builds that
// the first ray casts trigger. Peak memory is reported as the growth of the resident set
// high-water mark over the first creation of each edition.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "app/controller/testi.hpp"
#include "app/core/edition_scene.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace {

long maxRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// One vertical ray per mesh collider builds every terrain BVH.
void buildAccelerations(engine::Scene& scene) {
  for (auto* c : scene.all<engine::MeshCollider>()) {
    bool was = c->enabled;
    c->enabled = true;
    engine::Vec3 top = c->object().transformPoint({0, 100000, 0});
    engine::RaycastHit hit;
    c->raycast(engine::Ray(top, engine::Vec3::down()), hit, engine::kInfinity);
    c->enabled = was;
  }
}

void BM_SceneCreation(benchmark::State& state, const char* tag) {
  engine::Engine eng;
  long before = maxRssKb();
  for (auto _ : state) {
    std::string error;
    engine::Scene& scene = eng.newScene();
    if (!buildEditionScene(scene, tag, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    buildAccelerations(scene);
    benchmark::DoNotOptimize(scene.objects().size());
  }
  state.counters["peak_rss_growth_MB"] = static_cast<double>(maxRssKb() - before) / 1024.0;
}

BENCHMARK_CAPTURE(BM_SceneCreation, Vaaro, "Vaaro")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_SceneCreation, Kupura, "Kupura")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_SceneCreation, Selko, "Selko")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_SceneCreation, Geopark, "Geopark")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
