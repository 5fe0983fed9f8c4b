/*
 * Turns a JSON scene document into objects of a Scene. loadScene parses the file and passes the
 * document to load, which walks "objects": buildObject expands repeats, buildOne creates one
 * object, runs its component factories and comes back to buildObject for the children. One
 * FileContext travels along for the whole load, building meshes when they are first asked for and
 * counting objects. Errors gain the names of mesh, component and object on their way up to load,
 * which undoes the objects made so far.
 */
#include "engine/content/scene_loader.hpp"

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/content/meshes.hpp"
#include "engine/content/registry.hpp"
#include "engine/core/log.hpp"

namespace engine {

void registerBuiltinComponents();

namespace {

using nlohmann::json;

class FileContext : public LoadContext {
 public:
  FileContext(const json& meshes, std::string baseDir) : meshes_(meshes), baseDir_(std::move(baseDir)) {}

  std::shared_ptr<Mesh> mesh(const std::string& name) override {
    // One name gives one Mesh, shared by the objects that ask for it. A build that throws stores
    // nothing, so the next request tries again.
    if (auto it = built_.find(name); it != built_.end()) return it->second;
    if (!meshes_.is_object() || !meshes_.contains(name)) throw ContentError("no mesh named '" + name + "'");
    const json& desc = meshes_[name];
    std::shared_ptr<Mesh> m;
    try {
      m = build(desc);
    } catch (const ContentError& e) {
      throw ContentError("mesh '" + name + "': " + e.what());
    }
    m->name = name;
    built_[name] = m;
    return m;
  }

  const std::string& baseDir() const override { return baseDir_; }

  // Nested repeats multiply; a small file must not ask for billions of objects.
  void countObject() {
    if (++objects_ > kMaxObjects)
      throw ContentError("more than " + std::to_string(kMaxObjects) + " objects in one scene file");
  }

 private:
  static constexpr int kMaxObjects = 200000;
  int objects_ = 0;

  std::shared_ptr<Mesh> build(const json& desc) {
    if (!desc.is_object()) throw ContentError("must be an object");
    // "primitive" wins when both keys are present; wholeGridOf skips such entries for the same
    // reason.
    if (desc.contains("primitive")) return content::buildPrimitive(content::getString(desc, "primitive", ""));
    if (!desc.contains("heightmap")) throw ContentError("needs \"heightmap\" or \"primitive\"");
    content::HeightmapGrid h = heightmapGrid(desc);
    // A region of a grid the table also names whole is a block of that mesh: stored once.
    if (h.region[0] >= 0)
      if (auto whole = wholeGridOf(h))
        if (auto block = content::heightmapBlock(h, whole)) return block;
    // Keyed by path, so several meshes over one file read it once. operator[] inserts an empty
    // vector, which stands for "not read yet", also after a reading that threw.
    auto& samplesOfFile = heightmaps_[h.file];
    if (samplesOfFile.empty()) samplesOfFile = content::readHeightmap(h.file, h.columns, h.rows);
    // The cast has to come before the product: as int, 65536 * 32768 would overflow.
    if (samplesOfFile.size() != static_cast<size_t>(h.columns) * h.rows)
      throw ContentError("heightmap '" + h.file + "' is named with two different sizes");
    return content::buildHeightmapMesh(h, samplesOfFile);
  }

  // The fields of a heightmap mesh, its file as a path.
  content::HeightmapGrid heightmapGrid(const json& desc) const {
    content::HeightmapGrid h;
    h.file = content::getString(desc, "heightmap", "");
    Vec2 samples = content::getVec2(desc, "samples", {0, 0});
    // A missing "samples" reads as 0, 0 and fails here, which makes the field mandatory. The test
    // is a negated "inside" so that NaN fails too.
    if (!(samples.x >= 2 && samples.x <= 65536 && samples.y >= 2 && samples.y <= 65536))
      throw ContentError("field 'samples' must be two counts of 2..65536");
    h.columns = static_cast<int>(samples.x);
    h.rows = static_cast<int>(samples.y);
    Vec2 size = content::getVec2(desc, "size", {1, 1});
    h.sizeX = size.x;
    h.sizeZ = size.y;
    Vec2 height = content::getVec2(desc, "height", {0, 1});
    h.minY = height.x;
    h.maxY = height.y;
    Vec2 center = content::getVec2(desc, "center", {0, 0});
    h.centerX = center.x;
    h.centerZ = center.y;
    if (auto it = desc.find("region"); it != desc.end()) {
      if (!it->is_array() || it->size() != 4) throw ContentError("field 'region' must be [x0, z0, x1, z1]");
      for (size_t i = 0; i < 4; ++i) h.region[i] = (*it)[i].get<int>();
    }
    if (h.file.empty()) throw ContentError("field 'heightmap' is empty");
    // With baseDir_ "levels", "a.raw" becomes "levels/a.raw". The result is also the key of
    // heightmaps_ and is compared as text in wholeGridOf, so "./a.raw" counts as another file.
    if (h.file.front() != '/') h.file = baseDir_ + "/" + h.file;
    return h;
  }

  // The mesh of the table that is region's grid whole (same file, samples, size, height and
  // centre, no region), built now if it was not yet; null when the table has none.
  std::shared_ptr<Mesh> wholeGridOf(const content::HeightmapGrid& region) {
    // Calling mesh() from here re-enters build, but the entry picked has no region and so never
    // gets back to this search: the recursion is one level deep.
    for (const auto& [name, desc] : meshes_.items()) {
      if (!desc.is_object() || !desc.contains("heightmap") || desc.contains("region") || desc.contains("primitive"))
        continue;
      content::HeightmapGrid w;
      try {
        w = heightmapGrid(desc);
      } catch (const ContentError&) {
        continue;  // that mesh reports its own fault when something names it
      }
      // Exact float comparison is enough: equal numbers in the JSON go through the same reading,
      // and a mismatch only means that nothing is shared.
      if (w.file == region.file && w.columns == region.columns && w.rows == region.rows &&
          w.sizeX == region.sizeX && w.sizeZ == region.sizeZ && w.minY == region.minY && w.maxY == region.maxY &&
          w.centerX == region.centerX && w.centerZ == region.centerZ)
        return mesh(name);
    }
    return nullptr;
  }

  // Borrowed, not copied: the JSON table must outlive this context.
  const json& meshes_;
  std::string baseDir_;
  std::map<std::string, std::shared_ptr<Mesh>> built_;
  std::map<std::string, std::vector<uint16_t>> heightmaps_;
};

// Works in place through nested lists and objects, on values only; keys stay as they are. A
// replaced text remains a text: "{n}" becomes "3", not the number 3, so it cannot fill a numeric
// field.
void substitute(json& j, const std::string& token, const std::string& value) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The search goes on behind the inserted value, so a value that contains the token cannot loop
    // forever.
    for (size_t p = s.find(token); p != std::string::npos; p = s.find(token, p + value.size()))
      s.replace(p, token.size(), value);
    j = s;
  } else if (j.is_array() || j.is_object()) {
    for (auto& v : j) substitute(v, token, value);
  }
}

void buildObject(Scene& scene, const json& desc, Object* parent, FileContext& ctx);

void buildOne(Scene& scene, const json& desc, Object* parent, FileContext& ctx) {
  std::string name = content::getString(desc, "name", "");
  if (name.empty()) throw ContentError("an object without a \"name\"");
  // Counted before the object is created, so the one past the limit is never made.
  ctx.countObject();
  Object& o = scene.create(name, parent);
  try {
    o.tag = content::getString(desc, "tag", "");
    o.setActive(content::getBool(desc, "active", true));
    o.setLocalPosition(content::getVec3(desc, "position", {}));
    o.setLocalEulerAngles(content::getVec3(desc, "rotation", {}));
    o.setLocalScale(content::getVec3(desc, "scale", {1, 1, 1}));
    if (auto it = desc.find("components"); it != desc.end()) {
      if (!it->is_array()) throw ContentError("\"components\" must be a list");
      // Factories run in list order and before the children are built, so they cannot find this
      // object's children yet.
      for (const auto& c : *it) {
        std::string type = content::getString(c, "type", "");
        const ComponentFactory* f = findComponentType(type);
        if (!f) throw ContentError("unknown component type '" + type + "'");
        try {
          (*f)(o, c, ctx);
        } catch (const ContentError& e) {
          throw ContentError(type + ": " + e.what());
        }
      }
    }
  } catch (const ContentError& e) {
    throw ContentError("object '" + name + "': " + e.what());
  } catch (const json::exception& e) {
    // JSON access inside a factory may throw the library's own exception; converting it gives that
    // error the object's name as well.
    throw ContentError("object '" + name + "': " + e.what());
  }
  // Outside the try above on purpose: a child's error already names the child and would otherwise
  // collect the name of each ancestor.
  if (auto it = desc.find("children"); it != desc.end()) {
    if (!it->is_array()) throw ContentError("object '" + name + "': \"children\" must be a list");
    for (const auto& child : *it) buildObject(scene, child, &o, ctx);
  }
}

void buildObject(Scene& scene, const json& desc, Object* parent, FileContext& ctx) {
  if (!desc.is_object()) throw ContentError("an object must be a JSON object");
  auto rep = desc.find("repeat");
  if (rep == desc.end()) return buildOne(scene, desc, parent, ctx);
  std::string var = content::getString(*rep, "var", "n");
  // Without "to" the range is 1..0, so the repeat builds nothing.
  int from = content::getInt(*rep, "from", 1), to = content::getInt(*rep, "to", 0);
  // Widened first, because to - from can overflow an int. The limit is on the difference:
  // 1..100001 still passes.
  if (static_cast<int64_t>(to) - from > 100000) throw ContentError("repeat range too large");
  json body = desc;
  body.erase("repeat");
  for (int64_t i = from; i <= to; ++i) {  // an int counter would overflow past to == INT_MAX
    json copy = body;
    // With var "n" and i = 3, "tree_{n}" becomes "tree_3". The pass covers the children too, so in
    // nested repeats the outer variable is filled in before the inner repeat expands.
    substitute(copy, "{" + var + "}", std::to_string(i));
    buildOne(scene, copy, parent, ctx);
  }
}

// Builds into the scene; on failure removes what this load created, so the scene keeps
// exactly what it held before, and logs the error once with the file named.
LoadResult load(Scene& scene, const json& doc, const std::string& baseDir, const std::string& file) {
  registerBuiltinComponents();
  // Objects from this index on are taken as made by this load; the cleanup below relies on the
  // scene appending new ones.
  size_t before = scene.objects().size();
  LoadResult r;
  try {
    if (!doc.is_object()) throw ContentError("a scene file must hold a JSON object");
    // Both branches of the choice below are lvalues, so meshes refers to lasting JSON without a
    // copy, as FileContext needs.
    static const json empty = json::object();
    const json& meshes = doc.contains("meshes") ? doc["meshes"] : empty;
    // Ends with the try block: the raw height samples go with it, while meshes live on as long as
    // something holds them.
    FileContext ctx(meshes, baseDir);
    if (auto it = doc.find("objects"); it != doc.end()) {
      if (!it->is_array()) throw ContentError("\"objects\" must be a list");
      for (const auto& o : *it) buildObject(scene, o, nullptr, ctx);
    }
    r.ok = true;
    return r;
  } catch (const std::exception& e) {
    r.error = file.empty() ? e.what() : file + ": " + e.what();
  }
  std::vector<Object*> created;
  for (size_t i = before; i < scene.objects().size(); ++i) {
    Object* o = scene.objects()[i].get();
    // Only roots are collected, as destroy is relied on to take their descendants along. Gathering
    // them first keeps this loop off a list that destroy changes.
    if (!o->parent()) created.push_back(o);
  }
  scene.destroy(created);
  logError("scene not loaded: " + r.error);
  return r;
}

}  // namespace

LoadResult loadSceneFromJson(Scene& scene, const json& doc, const std::string& baseDir) {
  return load(scene, doc, baseDir, "");
}

LoadResult loadScene(Scene& scene, const std::string& path) {
  json doc;
  std::string error;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot read the file";
  } else {
    try {
      doc = json::parse(in);
    } catch (const json::exception& e) {
      error = path + ": " + e.what();
    }
  }
  // These failures happen before load is called, so they are logged here and the scene is
  // untouched.
  if (!error.empty()) {
    logError("scene not loaded: " + error);
    return {false, error};
  }
  size_t slash = path.find_last_of('/');
  // "levels/a.json" gives "levels", a bare "a.json" gives ".", and "/a.json" gives "", which still
  // joins to "/" plus the file name.
  return load(scene, doc, slash == std::string::npos ? "." : path.substr(0, slash), path);
}

}  // namespace engine
