// Scene creation per edition: load (heightmap meshes, objects), then the BVH builds that
// the first ray casts trigger; and the peak resident memory of a fresh process that does
// the same with the edition's terrain at 1x, 2x and 4x its side (the heightmaps upsampled,
// so the triangle count grows 4x and 16x), with the bytes each added triangle costs and
// the bytes the meshes' own arrays (renderers' and colliders' alike) hold per collider
// triangle: a drawn part that shares its collider's arrays adds nothing to that.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/controller/testi.hpp"
#include "app/core/edition_scene.hpp"
#include "app/core/register.hpp"
#include "engine/content/scene_loader.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

long maxRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// One vertical ray per mesh collider builds every terrain BVH.
size_t buildAccelerations(engine::Scene& scene) {
  size_t triangles = 0;
  for (auto* c : scene.all<engine::MeshCollider>()) {
    bool was = c->enabled;
    c->enabled = true;
    engine::Vec3 top = c->object().transformPoint({0, 100000, 0});
    engine::RaycastHit hit;
    c->raycast(engine::Ray(top, engine::Vec3::down()), hit, engine::kInfinity);
    c->enabled = was;
    if (c->mesh) triangles += c->mesh->triangleCount();
  }
  return triangles;
}

void BM_SceneCreation(benchmark::State& state, const char* tag) {
  engine::Engine eng;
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
}

// A heightmap of columns x rows samples upsampled k times along each side (bilinear).
void upsample(const fs::path& from, const fs::path& to, int columns, int rows, int k) {
  std::ifstream in(from, std::ios::binary);
  std::vector<uint16_t> h(size_t(columns) * rows);
  for (auto& v : h) {
    unsigned char b[2] = {0, 0};
    in.read(reinterpret_cast<char*>(b), 2);
    v = static_cast<uint16_t>(b[0] | (b[1] << 8));
  }
  const int c2 = (columns - 1) * k + 1, r2 = (rows - 1) * k + 1;
  std::ofstream out(to, std::ios::binary);
  for (int z = 0; z < r2; ++z)
    for (int x = 0; x < c2; ++x) {
      const int x0 = std::min(x / k, columns - 2), z0 = std::min(z / k, rows - 2);
      const float fx = float(x) / k - float(x0), fz = float(z) / k - float(z0);
      auto at = [&](int i, int j) { return float(h[size_t(j) * columns + i]); };
      const float v = (at(x0, z0) * (1 - fx) + at(x0 + 1, z0) * fx) * (1 - fz) +
                      (at(x0, z0 + 1) * (1 - fx) + at(x0 + 1, z0 + 1) * fx) * fz;
      const auto s = static_cast<uint16_t>(std::lround(v));
      const char b[2] = {static_cast<char>(s & 0xff), static_cast<char>(s >> 8)};
      out.write(b, 2);
    }
}

// The edition's scene with every heightmap mesh k times as fine, in a folder of its own.
fs::path scaledScene(const fs::path& dir, const std::string& tag, int k) {
  const fs::path root = dir / (std::to_string(k) + "x");
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "terrain");
  const fs::path scenes = fs::path(MAASTO_CONTENT_DIR) / "scenes";
  json doc = json::parse(std::ifstream(scenes / (tag + ".json")));
  for (auto& [name, m] : doc["meshes"].items()) {
    if (!m.contains("heightmap")) continue;
    const fs::path src = scenes / m["heightmap"].get<std::string>();
    const int c = m["samples"][0], r = m["samples"][1];
    const std::string file = src.stem().string() + ".r16";
    if (!fs::exists(root / "terrain" / file)) upsample(src, root / "terrain" / file, c, r, k);
    m["heightmap"] = "../terrain/" + file;
    m["samples"] = {(c - 1) * k + 1, (r - 1) * k + 1};
    if (m.contains("region"))
      for (auto& v : m["region"]) v = v.get<int>() * k;
  }
  const fs::path out = root / "scenes" / (tag + ".json");
  std::ofstream(out) << doc.dump();
  return out;
}

// Bytes of the arrays the scene's meshes own; a block of another mesh owns none.
size_t meshBytes(engine::Scene& scene) {
  std::set<const engine::Mesh*> seen;
  size_t bytes = 0;
  auto add = [&](const engine::Mesh* m) {
    if (!m || !seen.insert(m).second) return;
    bytes += m->vertices.size() * sizeof(engine::Vec3) + m->normals.size() * sizeof(engine::Vec3) +
             m->uvs.size() * sizeof(engine::Vec2) + m->indices.size() * sizeof(uint32_t);
  };
  for (auto* r : scene.all<engine::MeshRenderer>()) add(r->mesh.get());
  for (auto* c : scene.all<engine::MeshCollider>()) add(c->mesh.get());
  return bytes;
}

// The child's part: create the scene and its BVHs, print peak RSS (kB), triangles and the
// meshes' bytes.
int peakChild(const fs::path& dir, const std::string& tag, int k) {
  registerAppComponents();
  engine::Engine eng;
  const fs::path file = scaledScene(dir, tag, k);
  engine::LoadResult r = engine::loadScene(eng.newScene(), file.string());
  if (!r.ok) {
    std::fprintf(stderr, "%s\n", r.error.c_str());
    return 1;
  }
  const size_t triangles = buildAccelerations(eng.scene());
  std::printf("%ld %zu %zu\n", maxRssKb(), triangles, meshBytes(eng.scene()));
  return 0;
}

struct Peak {
  double mb = NAN, triangles = 0, meshBytes = 0;
};

std::string gSelf, gDir;  // this program, and the folder of the scaled scenes

Peak measurePeak(const std::string& tag, int k) {
  static std::map<std::pair<std::string, int>, Peak> done;
  auto key = std::make_pair(tag, k);
  if (auto it = done.find(key); it != done.end()) return it->second;
  Peak p;
  const std::string cmd = "'" + gSelf + "' --peak '" + gDir + "' " + tag + " " + std::to_string(k);
  if (FILE* f = popen(cmd.c_str(), "r")) {
    long kb = 0;
    size_t tris = 0, bytes = 0;
    if (std::fscanf(f, "%ld %zu %zu", &kb, &tris, &bytes) == 3) {
      p.mb = double(kb) / 1024;
      p.triangles = double(tris);
      p.meshBytes = double(bytes);
    }
    pclose(f);
  }
  return done[key] = p;
}

void BM_PeakRss(benchmark::State& state, const char* tag, int k) {
  Peak p;
  for (auto _ : state) p = measurePeak(tag, k);
  if (std::isnan(p.mb)) {
    state.SkipWithError("the child process failed");
    return;
  }
  state.counters["peak_rss_MB"] = p.mb;
  state.counters["collider_triangles_M"] = p.triangles / 1e6;
  state.counters["mesh_bytes_per_collider_triangle"] = p.meshBytes / p.triangles;
  if (k > 1) {
    const Peak base = measurePeak(tag, 1);
    state.counters["bytes_per_added_triangle"] = (p.mb - base.mb) * 1024 * 1024 / (p.triangles - base.triangles);
  }
}

const char* const kEditions[] = {"Vaaro", "Kupura", "Selko", "Geopark"};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--peak") return peakChild(argv[2], argv[3], std::atoi(argv[4]));
  gSelf = fs::canonical("/proc/self/exe").string();
  std::string dir = (fs::temp_directory_path() / "maasto_scene_bench_XXXXXX").string();
  if (!mkdtemp(dir.data())) return 1;
  gDir = dir;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (const char* tag : kEditions)
    benchmark::RegisterBenchmark((std::string("creation/") + tag).c_str(), BM_SceneCreation, tag)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  for (const char* tag : kEditions)
    for (int k : {1, 2, 4})
      benchmark::RegisterBenchmark((std::string("peak_rss/") + tag + "/" + std::to_string(k) + "x").c_str(),
                                   BM_PeakRss, tag, k)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(gDir, ignored);
  return 0;
}
