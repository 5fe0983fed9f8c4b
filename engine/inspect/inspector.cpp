/*
 * Checks JSON values before writing them into fields, and keeps the accessors of static and member
 * fields in two maps keyed by class name, then field name. A value of the wrong type throws before
 * the target is assigned, so the field keeps its old value.
 */
#include "engine/inspect/inspector.hpp"

#include <stdexcept>

namespace engine::inspect {

void fromJson(const Json& j, bool& v) {
  if (!j.is_boolean()) throw std::runtime_error("expected true or false");
  v = j.get<bool>();
}
void fromJson(const Json& j, int& v) {
  // A JSON 2.0 is a float, so it is refused here, while the float overload also takes a plain 2.
  if (!j.is_number_integer()) throw std::runtime_error("expected an integer");
  v = j.get<int>();
}
void fromJson(const Json& j, float& v) {
  if (!j.is_number()) throw std::runtime_error("expected a number");
  v = j.get<float>();
}
void fromJson(const Json& j, double& v) {
  if (!j.is_number()) throw std::runtime_error("expected a number");
  v = j.get<double>();
}
void fromJson(const Json& j, std::string& v) {
  if (!j.is_string()) throw std::runtime_error("expected a text");
  v = j.get<std::string>();
}
void fromJson(const Json& j, Vec2& v) {
  if (!j.is_array() || j.size() != 2) throw std::runtime_error("expected [x, y]");
  v = {j[0].get<float>(), j[1].get<float>()};
}
void fromJson(const Json& j, Vec3& v) {
  if (!j.is_array() || j.size() != 3) throw std::runtime_error("expected [x, y, z]");
  v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

Registry& Registry::instance() {
  // Built on the first call, so a class can register during static initialisation whatever order
  // the files run in.
  static Registry r;
  return r;
}

void Registry::addStatic(const std::string& cls, const std::string& field, StaticField f) {
  // Creates the class entry when needed; registering the same name again replaces the earlier
  // accessors.
  statics_[cls][field] = std::move(f);
}
void Registry::addMember(const std::string& cls, const std::string& field, MemberField f) {
  members_[cls][field] = std::move(f);
}

const StaticField* Registry::findStatic(const std::string& cls, const std::string& field) const {
  // Uses find, not [], so looking up an unknown class adds no empty entry.
  auto c = statics_.find(cls);
  if (c == statics_.end()) return nullptr;
  auto f = c->second.find(field);
  return f == c->second.end() ? nullptr : &f->second;
}
const MemberField* Registry::findMember(const std::string& cls, const std::string& field) const {
  auto c = members_.find(cls);
  if (c == members_.end()) return nullptr;
  auto f = c->second.find(field);
  return f == c->second.end() ? nullptr : &f->second;
}
std::vector<std::string> Registry::fieldNames(const std::string& cls) const {
  // Static names come first, then member names, each group in map order; an unknown class gives an
  // empty list.
  std::vector<std::string> out;
  if (auto c = statics_.find(cls); c != statics_.end())
    for (auto& [k, _] : c->second) out.push_back(k);
  if (auto c = members_.find(cls); c != members_.end())
    for (auto& [k, _] : c->second) out.push_back(k);
  return out;
}

}  // namespace engine::inspect
