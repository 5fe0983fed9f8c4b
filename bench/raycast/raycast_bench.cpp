// Ray casts on each edition's scene as the application runs it (loaded, past the intro,
// status fetched from the sample server, so markers, lift lines and sub-areas are all in
// place): camera rays through the screen and vertical drops onto the terrain, through the
// scene-wide cast and through the terrain's own collider, against raw Embree rtcIntersect1
// on the same rays, already in the terrain mesh's space, on a BVH of the same triangles.
// The engine's own BVH (the portable backend's tree) casts the same local rays against the
// same triangles. Raw Embree also casts on the engine's own terrain tree, and through an
// instance of its tree (world rays) with and without the live spheres beside it: what one
// Embree scene over all colliders would cost at the least. Prints ns per ray and the
// engine / raw ratio per edition and ray set, and for each terrain the two trees' build
// times (ns per triangle) and bytes per triangle. With MAASTO_RAYCAST_PROFILE=EDITION it
// only casts each set once per path, for an instruction profiler (see profilePass).
#include <benchmark/benchmark.h>
#include <embree3/rtcore.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/edition_scene.hpp"
#include "bench/common/ratio_table.hpp"
#include "engine/physics/bvh/triangle_bvh.hpp"
#include "engine/physics/embree_device.hpp"
#include "engine/physics/embree_trees.hpp"
#include "engine/physics/mesh_accel.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"
#include "tools/status_server/status_server.hpp"

using namespace engine;

namespace {

const char* const kEditions[] = {"Vaaro", "Kupura", "Selko", "Geopark"};
constexpr int kDrops = 4096;    // vertical drops per iteration
constexpr int kScreen = 64;     // camera rays: kScreen x kScreen screen points
constexpr int kFrames = 900;    // 15 s on the virtual clock: intro over, status placed
constexpr unsigned kSeed = 20240611;

struct LocalRay {
  Vec3 o, d;
};

// Bytes Embree holds on the shared device, followed through its memory monitor.
std::atomic<int64_t> gEmbreeBytes{0};
bool countEmbreeBytes(void*, ssize_t bytes, bool) {
  gEmbreeBytes += bytes;
  return true;
}

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

struct Edition {
  std::unique_ptr<status_server::Palvelin> server;
  std::unique_ptr<Engine> eng;
  Scene* scene = nullptr;
  MeshCollider* terrain = nullptr;
  RTCScene raw = nullptr;
  // What one Embree scene over the colliders would cost at least: the raw tree as an instance
  // under the terrain's matrix (world rays), alone and beside the live spheres as one user
  // geometry with a bare float test.
  RTCScene instanced = nullptr, instancedShapes = nullptr;
  struct Sphere {
    Vec3 center;
    float radius;
  };
  std::vector<Sphere> spheres;
  std::unique_ptr<bvh::TriangleBvh> tree;
  double rawBuildSeconds = 0, bvhBuildSeconds = 0;
  int64_t rawBytes = 0;
  std::vector<Ray> drops, camera;
  std::vector<LocalRay> dropsLocal, cameraLocal;
  int liveColliders = 0;

  explicit Edition(const std::string& key) {
    physics::setThreadCount(physics::kDefaultEmbreeThreads);
    status_server::Asetukset a;
    a.juuri = std::string(MAASTO_CONTENT_DIR) + "/server";
    a.aika = "12:00";
    server = std::make_unique<status_server::Palvelin>(a);
    EngineOptions eo;
    eo.virtualClock = true;
    eo.settleLoopbackDownloads = true;
    eng = std::make_unique<Engine>(eo);
    if (server->kaynnista() > 0) eng->web.setServerHost(server->origin());
    eng->device.profile.width = 1080;
    eng->device.profile.height = 1920;
    eng->device.profile.dpi = 420;
    eng->device.profile.platform = Platform::Android;
    std::string err;
    scene = &eng->newScene();
    if (!buildEditionScene(*scene, key, &err)) throw std::runtime_error(err);
    for (int i = 0; i < kFrames; ++i) eng->frame();
    // The terrain: the enabled mesh collider with the most triangles.
    for (MeshCollider* c : scene->all<MeshCollider>()) {
      if (c->enabled && c->mesh && c->object().activeInHierarchy()) {
        if (!terrain || c->mesh->triangleCount() > terrain->mesh->triangleCount()) terrain = c;
      }
    }
    if (!terrain) throw std::runtime_error("no terrain collider");
    for (Collider* c : scene->colliders()) liveColliders += c->enabled && c->object().activeInHierarchy();
    const int64_t before = gEmbreeBytes;
    auto t0 = std::chrono::steady_clock::now();
    raw = buildRaw(*terrain->mesh);
    rawBuildSeconds = secondsSince(t0);
    rawBytes = gEmbreeBytes - before;
    t0 = std::chrono::steady_clock::now();
    tree = std::make_unique<bvh::TriangleBvh>(terrain->mesh->vertices.data(), terrain->mesh->indices);
    bvhBuildSeconds = secondsSince(t0);
    makeRays();
    instanced = buildInstanced(false);
    instancedShapes = buildInstanced(true);
  }
  static void sphereBounds(const RTCBoundsFunctionArguments* args) {
    const Sphere& sp = static_cast<const Sphere*>(args->geometryUserPtr)[args->primID];
    *args->bounds_o = {sp.center.x - sp.radius, sp.center.y - sp.radius, sp.center.z - sp.radius, 0,
                       sp.center.x + sp.radius, sp.center.y + sp.radius, sp.center.z + sp.radius, 0};
  }
  static void sphereHit(const RTCIntersectFunctionNArguments* args) {
    const Sphere& sp = static_cast<const Sphere*>(args->geometryUserPtr)[args->primID];
    auto* rh = reinterpret_cast<RTCRayHit*>(args->rayhit);  // one ray: rtcIntersect1
    const Vec3 oc = Vec3{rh->ray.org_x, rh->ray.org_y, rh->ray.org_z} - sp.center;
    const float b = Vec3::dot(oc, {rh->ray.dir_x, rh->ray.dir_y, rh->ray.dir_z});
    const float disc = b * b - (Vec3::dot(oc, oc) - sp.radius * sp.radius);
    if (disc < 0) return;
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > rh->ray.tfar) return;
    rh->ray.tfar = t;
    rh->hit.geomID = args->geomID;
    rh->hit.primID = args->primID;
  }
  RTCScene buildInstanced(bool withShapes) {
    RTCDevice dev = physics::embreeDevice();
    RTCScene top = rtcNewScene(dev);
    RTCGeometry g = rtcNewGeometry(dev, RTC_GEOMETRY_TYPE_INSTANCE);
    rtcSetGeometryInstancedScene(g, raw);
    rtcSetGeometryTransform(g, 0, RTC_FORMAT_FLOAT4X4_COLUMN_MAJOR, terrain->object().localToWorld().m);
    rtcCommitGeometry(g);
    rtcAttachGeometry(top, g);
    rtcReleaseGeometry(g);
    if (withShapes) {
      for (SphereCollider* c : scene->all<SphereCollider>()) {
        if (!c->enabled || !c->object().activeInHierarchy()) continue;
        const Vec3 sc = c->object().lossyScale();
        spheres.push_back({c->object().transformPoint(c->center),
                           c->radius * std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)})});
      }
      RTCGeometry u = rtcNewGeometry(dev, RTC_GEOMETRY_TYPE_USER);
      rtcSetGeometryUserPrimitiveCount(u, static_cast<unsigned>(spheres.size()));
      rtcSetGeometryUserData(u, spheres.data());
      rtcSetGeometryBoundsFunction(u, sphereBounds, nullptr);
      rtcSetGeometryIntersectFunction(u, sphereHit);
      rtcCommitGeometry(u);
      rtcAttachGeometry(top, u);
      rtcReleaseGeometry(u);
    }
    rtcCommitScene(top);
    return top;
  }
  ~Edition() {
    for (RTCScene s : {instanced, instancedShapes})
      if (s) rtcReleaseScene(s);
    if (raw) rtcReleaseScene(raw);
    eng.reset();
  }

  static RTCScene buildRaw(const Mesh& m) {
    RTCDevice dev = physics::embreeDevice();
    RTCGeometry g = rtcNewGeometry(dev, RTC_GEOMETRY_TYPE_TRIANGLE);
    auto* v = static_cast<float*>(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                          3 * sizeof(float), m.vertices.size()));
    auto* t = static_cast<uint32_t*>(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                                             3 * sizeof(uint32_t), m.triangleCount()));
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      v[3 * i] = m.vertices[i].x;
      v[3 * i + 1] = m.vertices[i].y;
      v[3 * i + 2] = m.vertices[i].z;
    }
    for (size_t i = 0; i < m.triangleCount() * 3; ++i) t[i] = m.indices[i];
    rtcCommitGeometry(g);
    RTCScene scene = rtcNewScene(dev);
    rtcSetSceneFlags(scene, physics::kMeshSceneFlags);
    rtcSetSceneBuildQuality(scene, physics::kMeshBuildQuality);
    rtcAttachGeometry(scene, g);
    rtcReleaseGeometry(g);
    rtcCommitScene(scene);
    return scene;
  }

  void makeRays() {
    Object& t = terrain->object();
    const Mesh& m = *terrain->mesh;
    Vec3 lo = m.vertices.front(), hi = lo;
    for (const Vec3& p : m.vertices) {
      lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
      hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
    }
    std::mt19937 rng(kSeed);
    std::uniform_real_distribution<float> ux(lo.x, hi.x), uz(lo.z, hi.z);
    const Vec3 down = -t.up();
    for (int i = 0; i < kDrops; ++i)
      drops.emplace_back(t.transformPoint({ux(rng), hi.y + 100, uz(rng)}), down);
    const Camera& cam = *scene->mainCamera();
    for (int y = 0; y < kScreen; ++y)
      for (int x = 0; x < kScreen; ++x)
        camera.push_back(cam.screenPointToRay({(x + 0.5f) / kScreen * static_cast<float>(cam.pixelWidth),
                                               (y + 0.5f) / kScreen * static_cast<float>(cam.pixelHeight), 0}));
    const Mat4& toLocal = t.worldToLocal();
    for (const Ray& r : drops)
      dropsLocal.push_back({toLocal.multiplyPoint3x4(r.origin), toLocal.multiplyVector(r.direction)});
    for (const Ray& r : camera)
      cameraLocal.push_back({toLocal.multiplyPoint3x4(r.origin), toLocal.multiplyVector(r.direction)});
  }
};

Edition& edition(const std::string& key) {
  static std::map<std::string, std::unique_ptr<Edition>> made;
  auto& e = made[key];
  if (!e) e = std::make_unique<Edition>(key);
  return *e;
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

enum class Path { Raw, Bvh, Collider, Scene, RawInstance, RawInstanceShapes, RawEngineTree };

// One ray of a set along one path; inline, so that a fixed path compiles to its own loop.
[[gnu::always_inline]] inline bool castOne(Edition& f, Path path, const Ray& ray, const LocalRay& local,
                                           RaycastHit& hit, float& t) {
  switch (path) {
    case Path::Raw: return rawCast(f.raw, local, t);
    case Path::Bvh: {
      bvh::TriangleHit th;
      const bool h = f.tree->intersect(local.o, local.d, kInfinity, th);
      t = th.t;
      return h;
    }
    case Path::Collider: return f.terrain->raycast(ray, hit, kInfinity);
    case Path::Scene: return physics::raycast(*f.scene, ray, hit);
    case Path::RawInstance: return rawCast(f.instanced, {ray.origin, ray.direction}, t);
    case Path::RawInstanceShapes: return rawCast(f.instancedShapes, {ray.origin, ray.direction}, t);
    // The same rays on the engine's own tree of the terrain: a check on the raw tree's placing.
    case Path::RawEngineTree: return rawCast(f.terrain->mesh->accel->tree->scene, local, t);
  }
  return false;
}

void castSet(benchmark::State& state, const std::string& key, bool cameraSet, Path path) {
  Edition& f = edition(key);
  const auto& rays = cameraSet ? f.camera : f.drops;
  const auto& local = cameraSet ? f.cameraLocal : f.dropsLocal;
  int64_t hits = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < rays.size(); ++i) {
      RaycastHit hit;
      float t = 0;
      const bool h = castOne(f, path, rays[i], local[i], hit, t);
      benchmark::DoNotOptimize(h);
      benchmark::DoNotOptimize(t);
      benchmark::DoNotOptimize(hit);
      hits += h;
    }
  }
  state.counters["rays"] = static_cast<double>(rays.size());
  state.counters["hit_share"] = static_cast<double>(hits) / double(state.iterations() * rays.size());
  state.counters["live_colliders"] = f.liveColliders;
}

// One terrain tree built from scratch by either: ns per triangle.
void buildTree(benchmark::State& state, const std::string& key, bool own) {
  Edition& f = edition(key);
  const Mesh& m = *f.terrain->mesh;
  for (auto _ : state) {
    if (own) {
      bvh::TriangleBvh tree(m.vertices.data(), m.indices);
      benchmark::DoNotOptimize(tree);
    } else {
      RTCScene scene = Edition::buildRaw(m);
      benchmark::DoNotOptimize(scene);
      rtcReleaseScene(scene);
    }
  }
  state.counters["rays"] = static_cast<double>(m.triangleCount());  // the table's per-item figure
}

// What a frame of dragging costs the scene structure before its first cast: the map root
// turned a little and every live marker moved (as their behaviours keep them on the
// terrain), then one camera ray, which brings the structure up to date.
void followFrame(benchmark::State& state, const std::string& key) {
  Edition& f = edition(key);
  Object* root = f.scene->find("Vaarorinne");
  std::vector<Object*> markers;
  for (SphereCollider* c : f.scene->all<SphereCollider>())
    if (c->enabled && c->object().activeInHierarchy()) markers.push_back(&c->object());
  const Quat startRotation = root->localRotation();
  std::vector<Vec3> start;
  for (Object* m : markers) start.push_back(m->position());
  float angle = 0;
  for (auto _ : state) {
    angle = angle > 1 ? 0 : angle + 0.01f;
    root->setLocalRotation(startRotation * Quat::fromEuler(0, angle, 0));
    for (size_t i = 0; i < markers.size(); ++i) markers[i]->setPosition(start[i] + Vec3{angle, 0, 0});
    RaycastHit hit;
    benchmark::DoNotOptimize(physics::raycast(*f.scene, f.camera[f.camera.size() / 2], hit));
  }
  root->setLocalRotation(startRotation);
  for (size_t i = 0; i < markers.size(); ++i) markers[i]->setPosition(start[i]);
  state.counters["moved_markers"] = static_cast<double>(markers.size());
}

// Before timing anything: the paths must agree ray by ray, or the ratio means nothing. The
// scene cast may stop earlier, on a marker standing on the terrain, but never later.
bool pathsAgree(const std::string& key) {
  Edition& f = edition(key);
  int mismatches = 0, nearer = 0;
  auto check = [&](const std::vector<Ray>& rays, const std::vector<LocalRay>& local) {
    for (size_t i = 0; i < rays.size(); ++i) {
      RaycastHit hc, hs;
      float t = 0;
      const bool a = rawCast(f.raw, local[i], t), b = f.terrain->raycast(rays[i], hc, kInfinity),
                 s = physics::raycast(*f.scene, rays[i], hs);
      bvh::TriangleHit th;
      const bool own = f.tree->intersect(local[i].o, local[i].d, kInfinity, th);
      const float tol = 1e-3f * std::fmax(1.0f, t);
      if (a != b || (a && std::fabs(t - hc.distance) > tol)) ++mismatches;
      if (a != own || (a && std::fabs(t - th.t) > tol)) ++mismatches;
      if (s && hs.collider != f.terrain) {
        ++nearer;
        if (a && hs.distance > t + tol) ++mismatches;
      } else if (s != a || (a && std::fabs(t - hs.distance) > tol)) {
        ++mismatches;
      }
    }
  };
  check(f.drops, f.dropsLocal);
  check(f.camera, f.cameraLocal);
  const double tris = static_cast<double>(f.terrain->mesh->triangleCount());
  std::fprintf(stderr, "%s: %zu triangles, %d live colliders, %d rays stop on another collider first\n",
               key.c_str(), f.terrain->mesh->triangleCount(), f.liveColliders, nearer);
  // Embree's figure holds the vertex and index buffers the raw scene handed it; the engine's
  // meshes share theirs, so those are counted apart. The BVH holds its own corners.
  const double buffers = static_cast<double>(f.terrain->mesh->vertices.size() * sizeof(Vec3)) + tris * 12;
  std::fprintf(stderr,
               "%s: terrain tree built in %.0f ms by Embree (%d threads), %.0f ms by the BVH (one thread); "
               "%.1f bytes a triangle for Embree's tree (%.1f more for its buffers), %.1f for the BVH\n",
               key.c_str(), f.rawBuildSeconds * 1e3, physics::kDefaultEmbreeThreads, f.bvhBuildSeconds * 1e3,
               (static_cast<double>(f.rawBytes) - buffers) / tris, buffers / tris,
               static_cast<double>(f.tree->memoryBytes()) / tris);
  if (mismatches)
    std::fprintf(stderr, "%s: engine, BVH and raw Embree disagree on %d rays\n", key.c_str(), mismatches);
  return mismatches == 0;
}

// One pass of a ray set along one path, named apart for an instruction profiler
// (MAASTO_RAYCAST_PROFILE=EDITION runs each path once uncounted, to build what the casts
// keep between rays, then counted: profilePass<..., true>).
template <Path path, bool cameraSet, bool counted>
[[gnu::noinline]] int64_t profilePass(Edition& f) {
  const auto& rays = cameraSet ? f.camera : f.drops;
  const auto& local = cameraSet ? f.cameraLocal : f.dropsLocal;
  int64_t hits = counted;  // the two passes' code differs, or the linker folds them into one
  for (size_t i = 0; i < rays.size(); ++i) {
    RaycastHit hit;
    float t = 0;
    hits += castOne(f, path, rays[i], local[i], hit, t);
    benchmark::DoNotOptimize(hit);
    benchmark::DoNotOptimize(t);
  }
  return hits;
}

template <Path path, bool cameraSet>
void profilePath(Edition& f) {
  benchmark::DoNotOptimize(profilePass<path, cameraSet, false>(f));
  benchmark::DoNotOptimize(profilePass<path, cameraSet, true>(f));
}

template <bool cameraSet>
void profileSet(Edition& f) {
  profilePath<Path::Raw, cameraSet>(f);
  profilePath<Path::Collider, cameraSet>(f);
  profilePath<Path::Scene, cameraSet>(f);
  profilePath<Path::RawInstance, cameraSet>(f);
  profilePath<Path::RawInstanceShapes, cameraSet>(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* key = std::getenv("MAASTO_RAYCAST_PROFILE")) {
    Edition& f = edition(key);
    profileSet<true>(f);
    profileSet<false>(f);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  rtcSetDeviceMemoryMonitorFunction(physics::embreeDevice(), countEmbreeBytes, nullptr);
  std::vector<bench::RatioRow> rows;
  for (const char* key : kEditions) {
    if (!pathsAgree(key)) return 1;
    for (bool cameraSet : {true, false}) {
      const std::string set = std::string(key) + (cameraSet ? "/camera/" : "/drops/");
      for (auto [path, name] : {std::pair{Path::Raw, "raw_embree"}, std::pair{Path::Bvh, "bvh"},
                                std::pair{Path::Collider, "mesh_collider"}, std::pair{Path::Scene, "scene"},
                                std::pair{Path::RawEngineTree, "raw_engine_tree"},
                                std::pair{Path::RawInstance, "raw_instance"},
                                std::pair{Path::RawInstanceShapes, "raw_instance_shapes"}}) {
        bench::withMin(benchmark::RegisterBenchmark(
                           (set + name).c_str(),
                           [key = std::string(key), cameraSet, path = path](benchmark::State& st) {
                             castSet(st, key, cameraSet, path);
                           }))
            ->Unit(benchmark::kNanosecond);
      }
      rows.push_back({set + "scene", set + "scene", set + "raw_embree"});
      rows.push_back({set + "collider", set + "mesh_collider", set + "raw_embree"});
      rows.push_back({set + "bvh", set + "bvh", set + "raw_embree"});
      for (const char* raw : {"raw_engine_tree", "raw_instance", "raw_instance_shapes"})
        rows.push_back({set + raw, set + raw, set + "raw_embree"});
    }
    for (bool own : {false, true})
      bench::withMin(benchmark::RegisterBenchmark((std::string(key) + (own ? "/build/bvh" : "/build/raw_embree")).c_str(),
                                                  [key = std::string(key), own](benchmark::State& st) {
                                                    buildTree(st, key, own);
                                                  }))
          ->Unit(benchmark::kMillisecond);
    rows.push_back({std::string(key) + "/build (per triangle)", std::string(key) + "/build/bvh",
                    std::string(key) + "/build/raw_embree"});
    benchmark::RegisterBenchmark((std::string(key) + "/follow_frame").c_str(),
                                 [key = std::string(key)](benchmark::State& st) { followFrame(st, key); })
        ->Unit(benchmark::kMicrosecond);
  }
  bench::RatioReporter reporter(rows, "engine", "raw", "rays");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
