// Ray casts against a 512 x 512-vertex terrain: the engine's paths (a mesh collider on a
// moved, turned and scaled object, and the scene-wide cast) against raw Embree
// rtcIntersect1 on the same triangles with the rays already in the mesh's space.
// Prints ns per ray and the engine / raw ratio for each ray set (best of the repetitions).
#include <benchmark/benchmark.h>
#include <embree3/rtcore.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/embree_device.hpp"
#include "engine/physics/mesh_accel.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"

using namespace engine;

namespace {

constexpr int kGrid = 512;           // vertices per side
constexpr float kSpacing = 2;        // local units between vertices
constexpr int kDrops = 4096;         // vertical drops per iteration
constexpr int kScreen = 64;          // camera rays: kScreen x kScreen directions
constexpr unsigned kSeed = 20240611;

float height(float x, float z) {
  return 40 * std::sin(x * 0.013f) * std::cos(z * 0.017f) + 12 * std::sin(0.05f * x + 0.03f * z) +
         4 * std::sin(0.21f * x) * std::sin(0.19f * z);
}

std::shared_ptr<Mesh> terrainMesh() {
  auto m = std::make_shared<Mesh>();
  m->name = "bench terrain";
  const float half = (kGrid - 1) * kSpacing / 2;
  m->vertices.reserve(size_t(kGrid) * kGrid);
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) {
      float x = i * kSpacing - half, z = j * kSpacing - half;
      m->vertices.push_back({x, height(x, z), z});
    }
  auto at = [](int i, int j) { return static_cast<uint32_t>(j * kGrid + i); };
  m->indices.reserve(size_t(kGrid - 1) * (kGrid - 1) * 6);
  for (int j = 0; j + 1 < kGrid; ++j)
    for (int i = 0; i + 1 < kGrid; ++i) {
      m->indices.insert(m->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
      m->indices.insert(m->indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    }
  return m;
}

struct LocalRay {
  Vec3 o, d;
};

struct Fixture {
  Scene scene;
  Object* terrain = nullptr;
  MeshCollider* collider = nullptr;
  RTCScene raw = nullptr;
  std::vector<Ray> drops, camera;
  std::vector<LocalRay> dropsLocal, cameraLocal;

  Fixture() {
    physics::setThreadCount(physics::kDefaultEmbreeThreads);
    terrain = &scene.create("terrain");
    terrain->setPosition({1000, -50, 2000});
    terrain->setEulerAngles({0, 35, 0});
    terrain->setLocalScale({3, 1.5f, 3});
    collider = &terrain->add<MeshCollider>();
    collider->mesh = terrainMesh();
    buildRaw();
    makeRays();
    RaycastHit warm;
    collider->raycast(drops[0], warm, kInfinity);  // builds the engine's BVH outside timing
  }
  ~Fixture() {
    if (raw) rtcReleaseScene(raw);
  }

  void buildRaw() {
    const Mesh& m = *collider->mesh;
    RTCDevice dev = physics::embreeDevice();
    RTCGeometry g = rtcNewGeometry(dev, RTC_GEOMETRY_TYPE_TRIANGLE);
    auto* v = static_cast<float*>(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                          3 * sizeof(float), m.vertices.size()));
    auto* t = static_cast<uint32_t*>(rtcSetNewGeometryBuffer(
        g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(uint32_t), m.triangleCount()));
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      v[3 * i] = m.vertices[i].x;
      v[3 * i + 1] = m.vertices[i].y;
      v[3 * i + 2] = m.vertices[i].z;
    }
    for (size_t i = 0; i < m.indices.size(); ++i) t[i] = m.indices[i];
    rtcCommitGeometry(g);
    raw = rtcNewScene(dev);
    rtcSetSceneFlags(raw, physics::kMeshSceneFlags);
    rtcSetSceneBuildQuality(raw, physics::kMeshBuildQuality);
    rtcAttachGeometry(raw, g);
    rtcReleaseGeometry(g);
    rtcCommitScene(raw);
  }

  void makeRays() {
    std::mt19937 rng(kSeed);
    const float half = (kGrid - 1) * kSpacing / 2;
    std::uniform_real_distribution<float> u(-half, half);
    for (int i = 0; i < kDrops; ++i) {
      Vec3 ground = terrain->transformPoint({u(rng), 0, u(rng)});
      drops.emplace_back(ground + Vec3{0, 3000, 0}, Vec3{0, -1, 0});
    }
    // A camera above and beside the terrain looking at its centre, 60 degrees vertical.
    const Vec3 eye = terrain->transformPoint({-half * 1.4f, 400, -half * 1.4f});
    const Vec3 fwd = (terrain->position() - eye).normalized();
    const Vec3 right = Vec3::cross(Vec3::up(), fwd).normalized();
    const Vec3 up = Vec3::cross(fwd, right);
    const float tanHalf = std::tan(30 * kDeg2Rad), aspect = 9.0f / 16;
    for (int y = 0; y < kScreen; ++y)
      for (int x = 0; x < kScreen; ++x) {
        float sx = ((x + 0.5f) / kScreen * 2 - 1) * tanHalf * aspect;
        float sy = ((y + 0.5f) / kScreen * 2 - 1) * tanHalf;
        camera.emplace_back(eye, fwd + right * sx + up * sy);
      }
    const Mat4& toLocal = terrain->worldToLocal();
    for (const Ray& r : drops)
      dropsLocal.push_back({toLocal.multiplyPoint3x4(r.origin), toLocal.multiplyVector(r.direction)});
    for (const Ray& r : camera)
      cameraLocal.push_back({toLocal.multiplyPoint3x4(r.origin), toLocal.multiplyVector(r.direction)});
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

bool rawCast(RTCScene scene, const LocalRay& r, float& t) {
  RTCIntersectContext ctx;
  rtcInitIntersectContext(&ctx);
  RTCRayHit rh;
  rh.ray.org_x = r.o.x;
  rh.ray.org_y = r.o.y;
  rh.ray.org_z = r.o.z;
  rh.ray.dir_x = r.d.x;
  rh.ray.dir_y = r.d.y;
  rh.ray.dir_z = r.d.z;
  rh.ray.tnear = 0;
  rh.ray.tfar = kInfinity;
  rh.ray.time = 0;
  rh.ray.mask = 0xFFFFFFFFu;
  rh.ray.id = 0;
  rh.ray.flags = 0;
  rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
  rh.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
  rtcIntersect1(scene, &ctx, &rh);
  t = rh.ray.tfar;
  return rh.hit.geomID != RTC_INVALID_GEOMETRY_ID;
}

enum class Path { Raw, Collider, Scene };

void castSet(benchmark::State& state, bool cameraSet, Path path) {
  Fixture& f = fixture();
  const auto& rays = cameraSet ? f.camera : f.drops;
  const auto& local = cameraSet ? f.cameraLocal : f.dropsLocal;
  int64_t hits = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < rays.size(); ++i) {
      RaycastHit hit;
      float t = 0;
      bool h = false;
      switch (path) {
        case Path::Raw: h = rawCast(f.raw, local[i], t); break;
        case Path::Collider: h = f.collider->raycast(rays[i], hit, kInfinity); break;
        case Path::Scene: h = physics::raycast(f.scene, rays[i], hit); break;
      }
      benchmark::DoNotOptimize(h);
      benchmark::DoNotOptimize(t);
      benchmark::DoNotOptimize(hit);
      hits += h;
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rays.size()));
  state.counters["rays"] = static_cast<double>(rays.size());
  state.counters["hit_share"] = static_cast<double>(hits) / double(state.iterations() * rays.size());
}

// Before timing anything: both paths must agree ray by ray, or the ratio means nothing.
bool pathsAgree() {
  Fixture& f = fixture();
  int mismatches = 0;
  auto check = [&](const std::vector<Ray>& rays, const std::vector<LocalRay>& local) {
    for (size_t i = 0; i < rays.size(); ++i) {
      RaycastHit hit;
      float t = 0;
      bool a = rawCast(f.raw, local[i], t), b = f.collider->raycast(rays[i], hit, kInfinity);
      if (a != b || (a && std::fabs(t - hit.distance) > 1e-3f * std::fmax(1.0f, t))) ++mismatches;
    }
  };
  check(f.drops, f.dropsLocal);
  check(f.camera, f.cameraLocal);
  if (mismatches) std::fprintf(stderr, "engine and raw Embree disagree on %d rays\n", mismatches);
  return mismatches == 0;
}

// Console output plus a closing table of ns per ray and ratios, from the fastest repetition
// of each benchmark (the least disturbed by other load).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      auto it = r.counters.find("rays");
      if (it == r.counters.end() || it->second.value <= 0) continue;
      const double ns = r.GetAdjustedRealTime() / it->second.value;  // unit is ns
      const std::string name = r.run_name.function_name;
      auto [pos, fresh] = best_.emplace(name, ns);
      if (!fresh && ns < pos->second) pos->second = ns;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-8s %14s %14s %14s %10s %10s\n", "rays", "raw ns/ray", "collider ns", "scene ns",
                "collider/raw", "scene/raw");
    for (const char* set : {"drops", "camera"}) {
      const std::string s = set;
      auto get = [&](const char* p) {
        auto it = best_.find(s + "/" + p);
        return it == best_.end() ? NAN : it->second;
      };
      const double raw = get("raw_embree"), col = get("mesh_collider"), sc = get("scene");
      std::printf("%-8s %14.1f %14.1f %14.1f %10.3f %10.3f\n", set, raw, col, sc, col / raw, sc / raw);
    }
  }

 private:
  std::map<std::string, double> best_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!pathsAgree()) return 1;
  for (bool cameraSet : {false, true}) {
    const std::string set = cameraSet ? "camera/" : "drops/";
    for (auto [path, name] : {std::pair{Path::Raw, "raw_embree"}, std::pair{Path::Collider, "mesh_collider"},
                              std::pair{Path::Scene, "scene"}}) {
      benchmark::RegisterBenchmark((set + name).c_str(),
                                   [cameraSet, path = path](benchmark::State& st) { castSet(st, cameraSet, path); })
          ->Unit(benchmark::kNanosecond)
          ->Repetitions(5);
    }
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
