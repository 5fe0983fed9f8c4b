// inspect/inspector: the registry of named fields that scenarios dump and set.
//
// Behaviours make their fields visible by name: a class-level field as "Class.field", an
// instance field as "Class.field" (the scene's single instance) or "OBJECT/Class.field".
// Values travel as JSON. Registration happens once per class (usually from the class's
// registration function); lookups are by exact name, and an unknown name is an error.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace engine::inspect {

using Json = nlohmann::json;

// Conversions used by every field accessor. Floats keep enough digits to round-trip.
inline Json toJson(bool v) { return v; }
inline Json toJson(int v) { return v; }
inline Json toJson(long v) { return v; }
inline Json toJson(long long v) { return v; }
inline Json toJson(unsigned v) { return v; }
inline Json toJson(float v) { return v; }
inline Json toJson(double v) { return v; }
inline Json toJson(const std::string& v) { return v; }
inline Json toJson(const char* v) { return v ? Json(v) : Json(nullptr); }
inline Json toJson(Vec2 v) { return Json::array({v.x, v.y}); }
inline Json toJson(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
inline Json toJson(Quat q) { return toJson(q.eulerAngles()); }
inline Json toJson(const Object* o) { return o ? Json(o->name) : Json(nullptr); }
inline Json toJson(Object* o) { return toJson(static_cast<const Object*>(o)); }
template <class T>
Json toJson(const std::optional<T>& v) { return v ? toJson(*v) : Json(nullptr); }
template <class T>
Json toJson(const std::vector<T>& v) {
  Json a = Json::array();
  for (const auto& e : v) a.push_back(toJson(e));
  return a;
}

// Throws std::runtime_error on a value of the wrong shape.
void fromJson(const Json& j, bool& v);
void fromJson(const Json& j, int& v);
void fromJson(const Json& j, float& v);
void fromJson(const Json& j, double& v);
void fromJson(const Json& j, std::string& v);
void fromJson(const Json& j, Vec2& v);
void fromJson(const Json& j, Vec3& v);
template <class T>
void fromJson(const Json& j, std::optional<T>& v) {
  if (j.is_null()) { v.reset(); return; }
  T t{};
  fromJson(j, t);
  v = t;
}
template <class T>
void fromJson(const Json& j, std::vector<T>& v) {
  if (!j.is_array()) throw std::runtime_error("expected an array");
  v.clear();
  for (const auto& e : j) { T t{}; fromJson(e, t); v.push_back(t); }
}

struct StaticField {
  std::function<Json()> get;
  std::function<void(const Json&)> set;  // empty = read-only
};
struct MemberField {
  std::function<Json(const Component&)> get;
  std::function<void(Component&, const Json&)> set;  // empty = read-only
};

class Registry {
 public:
  static Registry& instance();

  void addStatic(const std::string& cls, const std::string& field, StaticField f);
  void addMember(const std::string& cls, const std::string& field, MemberField f);

  const StaticField* findStatic(const std::string& cls, const std::string& field) const;
  const MemberField* findMember(const std::string& cls, const std::string& field) const;
  std::vector<std::string> fieldNames(const std::string& cls) const;  // sorted

 private:
  std::map<std::string, std::map<std::string, StaticField>> statics_;
  std::map<std::string, std::map<std::string, MemberField>> members_;
};

// Helpers: expose a static variable, or a member of behaviour class C, by reference.
template <class T>
void exposeStatic(const std::string& cls, const std::string& field, T& ref) {
  Registry::instance().addStatic(cls, field,
                                 {[&ref] { return toJson(ref); },
                                  [&ref](const Json& j) { fromJson(j, ref); }});
}
template <class T>
void exposeStaticReadOnly(const std::string& cls, const std::string& field, T& ref) {
  Registry::instance().addStatic(cls, field, {[&ref] { return toJson(ref); }, {}});
}
template <class C, class T>
void exposeMember(const std::string& cls, const std::string& field, T C::*ptr) {
  Registry::instance().addMember(
      cls, field,
      {[ptr](const Component& c) { return toJson(static_cast<const C&>(c).*ptr); },
       [ptr](Component& c, const Json& j) { fromJson(j, static_cast<C&>(c).*ptr); }});
}
template <class C, class T>
void exposeMemberReadOnly(const std::string& cls, const std::string& field, T C::*ptr) {
  Registry::instance().addMember(
      cls, field, {[ptr](const Component& c) { return toJson(static_cast<const C&>(c).*ptr); }, {}});
}

}  // namespace engine::inspect
