// engine::loadSceneFromJson on any JSON document: a scene or an error, never a crash.
// Mesh files are looked up in an empty folder of its own, so only the document is fuzzed.
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/scene_loader.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {
const std::string& baseDir() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/maasto-fuzz-scene-XXXXXX";
    const char* made = mkdtemp(tmpl);
    return std::string(made ? made : "/nonexistent");
  }();
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  nlohmann::json doc = nlohmann::json::parse(fuzz::text(data, size), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return 0;
  engine::Scene scene;
  engine::LoadResult r = engine::loadSceneFromJson(scene, doc, baseDir());
  fuzz::check(r.ok || !r.error.empty());
  return 0;
}
