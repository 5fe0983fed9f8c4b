/*
 * Reads and writes values in a running engine by textual name: object properties, class fields and
 * settings. Both readName and writeName first have resolve turn the name into a Target, then
 * switch on its kind. Object properties go through readProperty and writeProperty, fields through
 * the getters and setters of the inspector's registry, and settings through the engine's store.
 * Unknown names and unfit values are reported as NameError with the name in the message.
 */
#include "shell/readout/names.hpp"

#include <set>

#include "engine/inspect/inspector.hpp"
#include "engine/scene/name_walk.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/ui/ui_system.hpp"

namespace shell::inspect {
namespace {

using engine::Component;
using engine::Object;
using Json = nlohmann::json;
namespace inspect = engine::inspect;

// resolve checks against this set before anything is read or written. A new property must be added
// here and in both readProperty and writeProperty, or it is refused in one of them.
const std::set<std::string>& objectProperties() {
  static const std::set<std::string> p = {"position", "localPosition", "rotation", "localRotation",
                                          "localScale", "active",      "renderer", "collider",
                                          "sprite",     "texture",     "points",   "width",
                                          "text",       "canvas"};
  return p;
}

// Which members are set depends on kind: object and property for ObjectProperty, staticField for
// StaticField, component and memberField for MemberField, property alone for Setting. The pointers
// are borrowed from the scene and the registry, so a Target is used at once and not kept.
struct Target {
  enum Kind { ObjectProperty, StaticField, MemberField, Setting } kind = ObjectProperty;
  Object* object = nullptr;
  Component* component = nullptr;
  std::string property;  // object property or setting key
  const inspect::StaticField* staticField = nullptr;
  const inspect::MemberField* memberField = nullptr;
};

Target resolve(engine::Engine& eng, const std::string& name) {
  // Handled before the dot is looked for, so a key may contain dots: "setting:a.b" gives the key
  // "a.b". The key is not checked for existence here.
  if (name.rfind("setting:", 0) == 0) {
    Target t;
    t.kind = Target::Setting;
    t.property = name.substr(8);
    return t;
  }
  // Splits at the last dot, so the left part may hold dots itself. "Map/Marker.position" gives
  // "Map/Marker" and "position". A dot at either end leaves one part empty and is refused.
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
    throw NameError("unknown name '" + name + "'");
  std::string left = name.substr(0, dot), field = name.substr(dot + 1);
  engine::Scene& scene = eng.scene();

  // A slash marks a scene path. Such a name either resolves here or throws, and never falls
  // through to the class lookups below.
  if (left.find('/') != std::string::npos) {
    inspect::PathMatch m;
    try {
      m = inspect::findPath(scene, left);
    } catch (const inspect::PathError& e) {
      throw NameError(std::string(e.what()) + (left == name ? "" : " (in '" + name + "')"));
    }
    Target t;
    // Without a component the path names the object itself, so only the object properties apply.
    if (!m.component) {
      if (!objectProperties().count(field)) throw NameError("unknown name '" + name + "'");
      t.kind = Target::ObjectProperty;
      t.object = m.object;
      t.property = field;
      return t;
    }
    const std::string cls = m.component->typeName();
    t.kind = Target::MemberField;
    t.component = m.component;
    // The instance's own field is tried first, then a static one of the same class. Names without
    // a path try them the other way round.
    t.memberField = inspect::Registry::instance().findMember(cls, field);
    if (!t.memberField) {
      t.kind = Target::StaticField;
      t.staticField = inspect::Registry::instance().findStatic(cls, field);
      if (!t.staticField) throw NameError("unknown field '" + field + "' of " + cls + " in '" + name + "'");
    }
    return t;
  }

  // An object with this name wins over a class with the same name. If there is no such object the
  // search goes on, so a class field called "text" or "width" can still be reached.
  if (objectProperties().count(field)) {
    if (Object* o = scene.find(left)) {
      Target t;
      t.kind = Target::ObjectProperty;
      t.object = o;
      t.property = field;
      return t;
    }
  }
  auto& reg = inspect::Registry::instance();
  // A static field needs no instance in the scene, so it is tried before components are counted.
  if (auto* sf = reg.findStatic(left, field)) {
    Target t;
    t.kind = Target::StaticField;
    t.staticField = sf;
    return t;
  }
  // A bare class name works for a member field only when exactly one object carries the class.
  // With two, the name is refused as ambiguous instead of picking one, and a path is needed.
  if (auto* mf = reg.findMember(left, field)) {
    Component* found = nullptr;
    int count = 0;
    for (auto& o : scene.objects())
      if (Component* c = inspect::componentOfClass(*o, left)) {
        found = c;
        ++count;
      }
    if (count == 0) throw NameError("no " + left + " in the scene for '" + name + "'");
    if (count > 1) throw NameError("'" + name + "' is ambiguous: " + std::to_string(count) + " objects carry " + left);
    Target t;
    t.kind = Target::MemberField;
    t.component = found;
    t.memberField = mf;
    return t;
  }
  // Nothing matched. A known property name suggests that the object is what is missing, so the
  // message says so.
  if (objectProperties().count(field)) throw NameError("unknown object '" + left + "' in '" + name + "'");
  throw NameError("unknown name '" + name + "'");
}

// Gets a component that the property cannot do without. The result is never null, so callers use
// it directly; what is only the wording for the error.
template <class T>
T* need(const Object& o, const char* what, const std::string& prop) {
  T* c = o.get<T>();
  if (!c) throw NameError("object '" + o.name + "' has no " + what + " for '." + prop + "'");
  return c;
}

// The first match in this order counts when an object has more than one. Their common base gives
// access to the enabled flag, and null means the object has none of the four.
engine::Toggle* rendererOf(const Object& o) {
  if (auto* r = o.get<engine::MeshRenderer>()) return r;
  if (auto* r = o.get<engine::SpriteRenderer>()) return r;
  if (auto* r = o.get<engine::LineRenderer>()) return r;
  if (auto* r = o.get<engine::TextMesh>()) return r;
  return nullptr;
}

// Rewords a conversion error so that it says which name the bad value was meant for.
engine::Vec3 vec3(const Json& j, const std::string& name) {
  engine::Vec3 v;
  try {
    inspect::fromJson(j, v);
  } catch (const std::exception& e) {
    throw NameError("bad value for '" + name + "': " + e.what());
  }
  return v;
}

bool boolean(const Json& j, const std::string& name) {
  if (!j.is_boolean()) throw NameError("bad value for '" + name + "': expected true or false");
  return j.get<bool>();
}

Json readProperty(const Object& o, const std::string& p) {
  using inspect::toJson;
  if (p == "position") return toJson(o.position());
  if (p == "localPosition") return toJson(o.localPosition());
  if (p == "rotation") return toJson(o.eulerAngles());
  if (p == "localRotation") return toJson(o.localEulerAngles());
  if (p == "localScale") return toJson(o.localScale());
  // The object's own flag, which is also the one that writing "active" sets.
  if (p == "active") return o.activeSelf();
  if (p == "renderer") {
    auto* r = rendererOf(o);
    if (!r) throw NameError("object '" + o.name + "' has no renderer for '.renderer'");
    return r->enabled;
  }
  if (p == "collider") {
    // Only the first collider is read, and writeProperty changes only that one.
    auto cs = o.colliders();
    if (cs.empty()) throw NameError("object '" + o.name + "' has no collider for '.collider'");
    return bool(cs.front()->enabled);
  }
  if (p == "sprite") {
    auto* s = need<engine::SpriteRenderer>(o, "sprite renderer", p);
    return s->sprite.empty() ? Json(nullptr) : Json(s->sprite);
  }
  if (p == "texture") {
    // The pointer tells two cases apart: null means there is no material to ask, which is an
    // error, while an empty texture name is read as null.
    const std::string* t = nullptr;
    if (auto* m = o.get<engine::MeshRenderer>()) t = &m->material.mainTexture;
    else if (auto* l = o.get<engine::LineRenderer>()) t = &l->material.mainTexture;
    if (!t) throw NameError("object '" + o.name + "' has no material for '.texture'");
    return t->empty() ? Json(nullptr) : Json(*t);
  }
  if (p == "points") return toJson(need<engine::LineRenderer>(o, "line renderer", p)->points);
  if (p == "width") {
    auto* l = need<engine::LineRenderer>(o, "line renderer", p);
    // Given as a pair even when both ends are equal, a form that writeProperty accepts back.
    return Json::array({l->startWidth, l->endWidth});
  }
  if (p == "text") {
    if (auto* t = o.get<engine::TextMesh>()) return t->text;
    if (auto* t = o.get<engine::UiText>()) return t->text;
    throw NameError("object '" + o.name + "' has no text for '.text'");
  }
  if (p == "canvas") return need<engine::Canvas>(o, "canvas", p)->enabled;
  throw NameError("unknown property '" + p + "'");
}

void writeProperty(Object& o, const std::string& p, const Json& v, const std::string& name) {
  if (p == "position") return o.setPosition(vec3(v, name));
  if (p == "localPosition") return o.setLocalPosition(vec3(v, name));
  if (p == "rotation") return o.setEulerAngles(vec3(v, name));
  if (p == "localRotation") return o.setLocalEulerAngles(vec3(v, name));
  if (p == "localScale") return o.setLocalScale(vec3(v, name));
  if (p == "active") return o.setActive(boolean(v, name));
  if (p == "renderer") {
    auto* r = rendererOf(o);
    if (!r) throw NameError("object '" + o.name + "' has no renderer for '.renderer'");
    r->enabled = boolean(v, name);
    return;
  }
  if (p == "collider") {
    auto cs = o.colliders();
    if (cs.empty()) throw NameError("object '" + o.name + "' has no collider for '.collider'");
    cs.front()->enabled = boolean(v, name);
    return;
  }
  if (p == "text" || p == "sprite" || p == "texture") {
    // Null is stored as an empty text. Sprite and texture then read back as null, but text reads
    // back as "".
    if (!v.is_string() && !v.is_null()) throw NameError("bad value for '" + name + "': expected a text");
    std::string s = v.is_null() ? "" : v.get<std::string>();
    if (p == "sprite") need<engine::SpriteRenderer>(o, "sprite renderer", p)->sprite = s;
    else if (p == "texture") {
      // The mesh renderer goes first, as in readProperty, so a write reaches the same material
      // that a read shows.
      if (auto* m = o.get<engine::MeshRenderer>()) m->material.mainTexture = s;
      else need<engine::LineRenderer>(o, "material", p)->material.mainTexture = s;
    } else if (auto* t = o.get<engine::TextMesh>()) t->text = s;
    else need<engine::UiText>(o, "text", p)->text = s;
    return;
  }
  if (p == "points") {
    auto* l = need<engine::LineRenderer>(o, "line renderer", p);
    try {
      inspect::fromJson(v, l->points);
    } catch (const std::exception& e) {
      throw NameError("bad value for '" + name + "': " + e.what());
    }
    // The version goes up after the points have changed, and below after the width. It is not
    // reached when the conversion throws.
    ++l->version;
    return;
  }
  if (p == "width") {
    auto* l = need<engine::LineRenderer>(o, "line renderer", p);
    // One number sets both ends: writing 0.5 reads back as [0.5, 0.5].
    if (v.is_number()) l->startWidth = l->endWidth = v.get<float>();
    else if (v.is_array() && v.size() == 2) {
      l->startWidth = v[0].get<float>();
      l->endWidth = v[1].get<float>();
    } else throw NameError("bad value for '" + name + "': expected a width or [start, end]");
    ++l->version;
    return;
  }
  if (p == "canvas") {
    need<engine::Canvas>(o, "canvas", p)->enabled = boolean(v, name);
    return;
  }
  throw NameError("unknown property '" + p + "'");
}

}  // namespace

Json readName(engine::Engine& eng, const std::string& name) {
  Target t = resolve(eng, name);
  switch (t.kind) {
    case Target::ObjectProperty: return readProperty(*t.object, t.property);
    case Target::StaticField: return t.staticField->get();
    case Target::MemberField: return t.memberField->get(*t.component);
    case Target::Setting: {
      // Integers are looked up before texts. A key found as neither gives null, not an error.
      if (auto i = eng.settings.findInt(t.property)) return *i;
      if (auto s = eng.settings.findString(t.property)) return *s;
      return nullptr;
    }
  }
  return nullptr;
}

void writeName(engine::Engine& eng, const std::string& name, const Json& value) {
  Target t = resolve(eng, name);
  // resolve stays outside, as its errors are already worded. Inside, a NameError is passed on
  // unchanged so that it gets no second "bad value" prefix, and other exceptions from conversions
  // and setters are turned into one.
  try {
    switch (t.kind) {
      case Target::ObjectProperty: return writeProperty(*t.object, t.property, value, name);
      case Target::StaticField:
        // A field without a setter can be read but not written.
        if (!t.staticField->set) throw NameError("'" + name + "' is read-only");
        return t.staticField->set(value);
      case Target::MemberField:
        if (!t.memberField->set) throw NameError("'" + name + "' is read-only");
        return t.memberField->set(*t.component, value);
      case Target::Setting:
        // The value's JSON type picks the setting's type. Null removes the key, while fractions,
        // booleans, arrays and objects are refused; 2.0 counts as a fraction here.
        if (value.is_number_integer()) eng.settings.setInt(t.property, value.get<int>());
        else if (value.is_string()) eng.settings.setString(t.property, value.get<std::string>());
        else if (value.is_null()) eng.settings.remove(t.property);
        else throw NameError("bad value for '" + name + "': expected an integer or a text");
        return;
    }
  } catch (const NameError&) {
    throw;
  } catch (const std::exception& e) {
    throw NameError("bad value for '" + name + "': " + e.what());
  }
}

}  // namespace shell::inspect
