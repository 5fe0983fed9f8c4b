// The engine's own component types, as scene files name them.
#include "engine/content/registry.hpp"
#include "engine/scene/components.hpp"

namespace engine {
namespace {

using content::getBool;
using content::getColor;
using content::getFloat;
using content::getString;
using content::getVec3;
using nlohmann::json;

// A missing "material", or one that is not an object, is no error: the default Material comes
// back. Inside an object each field may be left out on its own.
Material material(const json& desc) {
  Material m;
  if (auto it = desc.find("material"); it != desc.end() && it->is_object()) {
    m.name = getString(*it, "name", "");
    m.mainTexture = getString(*it, "texture", "");
    m.color = getColor(*it, "color", Color{});
  }
  return m;
}

// The mesh name is mandatory, unlike most fields here: a missing name and an empty one both throw,
// so a renderer or collider is not silently loaded without its shape.
std::shared_ptr<Mesh> meshOf(const json& desc, LoadContext& ctx) {
  std::string name = getString(desc, "mesh", "");
  if (name.empty()) throw ContentError("field 'mesh' must name a mesh of the file");
  return ctx.mesh(name);
}

// The constructor does the registering, one loader function per type name. Each function adds the
// component first and then fills it from the JSON, so a ContentError thrown midway leaves a partly
// filled component on the object.
struct Builtins {
  Builtins() {
    registerComponentType("Camera", [](Object& o, const json& s, LoadContext&) {
      auto& c = o.add<Camera>();
      // The component's current value serves as the fallback, so a field left out of the scene
      // file keeps the default set in the class.
      c.fieldOfView = getFloat(s, "fieldOfView", c.fieldOfView);
      c.nearClip = getFloat(s, "near", c.nearClip);
      c.farClip = getFloat(s, "far", c.farClip);
      c.background = getColor(s, "background", c.background);
      c.hazeDepth = getFloat(s, "haze", c.hazeDepth);
      // Zero is refused too, not just negative values.
      if (c.hazeDepth <= 0) throw ContentError("field 'haze' must be above 0");
      c.enabled = getBool(s, "enabled", true);
    });
    registerComponentType("Light", [](Object& o, const json& s, LoadContext&) {
      auto& l = o.add<Light>();
      l.ambient = getFloat(s, "ambient", l.ambient);
      // Both ends are allowed: 0 and 1 load, 1.2 throws.
      if (l.ambient < 0 || l.ambient > 1) throw ContentError("field 'ambient' must be from 0 to 1");
      l.enabled = getBool(s, "enabled", true);
    });
    registerComponentType("MeshRenderer", [](Object& o, const json& s, LoadContext& ctx) {
      auto& r = o.add<MeshRenderer>();
      r.mesh = meshOf(s, ctx);
      r.material = material(s);
      r.enabled = getBool(s, "enabled", true);
    });
    registerComponentType("MeshCollider", [](Object& o, const json& s, LoadContext& ctx) {
      auto& c = o.add<MeshCollider>();
      c.mesh = meshOf(s, ctx);
      c.enabled = getBool(s, "enabled", true);
    });
    registerComponentType("SphereCollider", [](Object& o, const json& s, LoadContext&) {
      auto& c = o.add<SphereCollider>();
      c.center = getVec3(s, "center", {});
      // Radius 0.5, like the box's size of 1 on each side, fits the "sphere" and "cube"
      // primitives, which also measure 1 across.
      c.radius = getFloat(s, "radius", 0.5f);
      c.enabled = getBool(s, "enabled", true);
    });
    registerComponentType("BoxCollider", [](Object& o, const json& s, LoadContext&) {
      auto& c = o.add<BoxCollider>();
      c.center = getVec3(s, "center", {});
      c.size = getVec3(s, "size", {1, 1, 1});
      c.enabled = getBool(s, "enabled", true);
    });
    registerComponentType("SpriteRenderer", [](Object& o, const json& s, LoadContext&) {
      auto& r = o.add<SpriteRenderer>();
      r.sprite = getString(s, "sprite", "");
      r.color = getColor(s, "color", Color{});
      r.pixelsPerUnit = getFloat(s, "pixelsPerUnit", r.pixelsPerUnit);
      r.pivot = content::getVec2(s, "pivot", r.pivot);
      r.enabled = getBool(s, "enabled", true);
    });
    registerComponentType("LineRenderer", [](Object& o, const json& s, LoadContext&) {
      auto& l = o.add<LineRenderer>();
      if (auto it = s.find("points"); it != s.end()) {
        // Three forms are told apart: no field leaves the line without points, an integer sets
        // only their number, and a list gives the points themselves. A count written as 3.0 is a
        // float to the JSON library and ends in the error below; 0 is accepted.
        if (it->is_number_integer()) {
          int n = it->get<int>();
          if (n < 0) throw ContentError("field 'points' must not be negative");
          l.setPositionCount(n);
        } else if (it->is_array()) {
          for (const auto& p : *it) {
            // getVec3 reads a named field of an object, while a list element has no name. Wrapping
            // it as {"p": [x, y, z]} lets points go through the same parsing as other vectors.
            json wrap = {{"p", p}};
            l.points.push_back(getVec3(wrap, "p", {}));
          }
        } else {
          throw ContentError("field 'points' must be a count or a list of [x, y, z]");
        }
      }
      l.useWorldSpace = getBool(s, "useWorldSpace", true);
      l.startWidth = getFloat(s, "startWidth", 1);
      l.endWidth = getFloat(s, "endWidth", l.startWidth);
      l.material = material(s);
      l.enabled = getBool(s, "enabled", true);
    });
    registerComponentType("TextMesh", [](Object& o, const json& s, LoadContext&) {
      auto& t = o.add<TextMesh>();
      t.text = getString(s, "text", "");
      // The fallbacks are written out here rather than taken from the component, so changing the
      // defaults in TextMesh would not change what a scene file gets.
      t.characterSize = getFloat(s, "characterSize", 1);
      t.fontSize = content::getInt(s, "fontSize", 0);
      t.color = getColor(s, "color", Color{});
      t.enabled = getBool(s, "enabled", true);
    });
  }
};

}  // namespace

// Referenced by the loader so that the linker keeps this file.
void registerBuiltinComponents() { static Builtins once; }

}  // namespace engine
