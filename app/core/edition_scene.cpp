/*
 * Builds the scenes the application runs in, from JSON files or from JSON put together in memory.
 * editionBuildScenes wraps the two builders as callbacks, and the engine's scene loader does the
 * actual creation in both. Each builder registers the application's components first, since the
 * JSON refers to them by type name. Failure is reported by a false result, with the loader's text
 * in error.
 */
#include "app/core/edition_scene.hpp"

#include <nlohmann/json.hpp>

#include "app/core/register.hpp"
#include "engine/content/scene_loader.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene.hpp"

namespace {

using nlohmann::json;

// The match is exact and case-sensitive, so "geopark" gets the minimal scene.
bool isEditionKey(const std::string& tag) {
  return tag == "Geopark" || tag == "Vaaro" || tag == "Kupura" || tag == "Selko";
}

// A directory set in the engine's options wins; the compiled-in path serves when there is no
// engine or the option is empty.
std::string contentDir(const engine::Scene& scene) {
  if (engine::Engine* eng = scene.engine(); eng && !eng->options().contentDir.empty())
    return eng->options().contentDir;
  return MAASTO_CONTENT_DIR;
}

json minimalScene(const std::string& tag) {
  auto plain = [](const std::string& name) { return json{{"name", name}}; };
  json rootChildren = json::array();
  // tStart looks these five up with mustFind, so dropping one makes the start-up throw.
  for (const char* q : {"Quad1", "Quad2", "Quad3", "Quad4", "Quadtesti"}) rootChildren.push_back(plain(q));
  json root = {{"name", "Vaarorinne"},
               {"tag", tag},
               {"components", json::array({{{"type", "Muuttujat"}}, {{"type", "Testi"}}})},
               {"children", rootChildren}};
  json objects = json::array();
  // The camera stands 1750.8 units from the origin (1238 x the square root of 2), equal to the
  // controller's opening distance. The intro flight moves it 19000 further out, still well within
  // the far plane of 60000.
  objects.push_back({{"name", "Main Camera"},
                     {"tag", "MainCamera"},
                     {"position", {0, 1238, 1238}},
                     {"rotation", {45, 180, 0}},
                     {"components", json::array({{{"type", "Camera"}, {"far", 60000}}})}});
  objects.push_back({{"name", "rinnora_isanta"}, {"children", json::array({root})}});
  // Sixty lines, because tStart uses 60 for a tag that is none of the edition keys and requires
  // each of them.
  objects.push_back({{"name", "mittausviiva{n}"}, {"repeat", {{"var", "n"}, {"from", 1}, {"to", 60}}}});
  for (const char* n : {"sijaintipallotesti", "sijaintipallotesti_in", "sijaintipallo", "sijaintipallo_in",
                        "sijaintipallokaveri", "sijaintipallo_inkaveri", "Tekstinesittely", "tieviiva"})
    objects.push_back(plain(n));
  return {{"meshes", json::object()}, {"objects", objects}};
}

}  // namespace

bool buildEditionScene(engine::Scene& scene, const std::string& tag, std::string* error) {
  registerAppComponents();
  engine::LoadResult r = isEditionKey(tag)
                             ? engine::loadScene(scene, contentDir(scene) + "/scenes/" + tag + ".json")
                             : engine::loadSceneFromJson(scene, minimalScene(tag), contentDir(scene) + "/scenes");
  // error may be null when the caller wants only the result.
  if (!r.ok && error) *error = r.error;
  return r.ok;
}

bool buildStartScene(engine::Scene& scene, std::string* error) {
  registerAppComponents();
  engine::LoadResult r = engine::loadScene(scene, contentDir(scene) + "/scenes/Alku.json");
  if (!r.ok && error) *error = r.error;
  return r.ok;
}

std::vector<engine::BuildScene> editionBuildScenes(const std::string& tag) {
  std::vector<engine::BuildScene> list;
  list.push_back({"Alku", [](engine::Scene& s, std::string* e) { return buildStartScene(s, e); }, false});
  // The tag is captured by value because the callback can run after this function's argument is
  // gone.
  list.push_back({tag, [tag](engine::Scene& s, std::string* e) { return buildEditionScene(s, tag, e); }, true});
  return list;
}
