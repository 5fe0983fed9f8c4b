/*
 * Keeps one process-wide map from type name to factory and reads typed fields out of JSON for
 * those factories. The readers share one path: field() looks the key up, a missing or null value
 * gives the caller's fallback, and a value of the wrong shape ends in bad(), which throws. A
 * fallback therefore stands in for absence, not for a wrong type.
 */
#include "engine/content/registry.hpp"

#include <climits>
#include <map>

namespace engine {
namespace {

std::map<std::string, ComponentFactory>& table() {
  // Built on the first call, so a registration that runs during static initialisation already
  // finds a working map.
  static std::map<std::string, ComponentFactory> t;
  return t;
}

}  // namespace

void registerComponentType(const std::string& type, ComponentFactory f) { table()[type] = std::move(f); }

// The pointer leads into the map's own node, which stays put while other types are added.
// Registering the same name again assigns to that node, so a pointer held from before then sees
// the new factory.
const ComponentFactory* findComponentType(const std::string& type) {
  auto it = table().find(type);
  return it == table().end() ? nullptr : &it->second;
}

namespace content {
namespace {

const nlohmann::json* field(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() || it->is_null() ? nullptr : &*it;
}

[[noreturn]] void bad(const char* key, const char* expected) {
  throw ContentError(std::string("field '") + key + "' must be " + expected);
}

float number(const nlohmann::json& v, const char* key) {
  if (!v.is_number()) bad(key, "a number");
  return v.get<float>();
}

}  // namespace

float getFloat(const nlohmann::json& j, const char* key, float fallback) {
  const auto* v = field(j, key);
  return v ? number(*v, key) : fallback;
}

int getInt(const nlohmann::json& j, const char* key, int fallback) {
  const auto* v = field(j, key);
  if (!v) return fallback;
  // The test is on the JSON type, so 3 passes and 3.0 is refused.
  if (!v->is_number_integer()) bad(key, "an integer");
  // A wider number would wrap into some unrelated int.
  bool fits = v->is_number_unsigned() ? v->get<uint64_t>() <= INT_MAX
                                      : v->get<int64_t>() >= INT_MIN && v->get<int64_t>() <= INT_MAX;
  if (!fits) bad(key, "a 32-bit integer");
  return v->get<int>();
}

bool getBool(const nlohmann::json& j, const char* key, bool fallback) {
  const auto* v = field(j, key);
  if (!v) return fallback;
  if (!v->is_boolean()) bad(key, "true or false");
  return v->get<bool>();
}

std::string getString(const nlohmann::json& j, const char* key, const std::string& fallback) {
  const auto* v = field(j, key);
  if (!v) return fallback;
  if (!v->is_string()) bad(key, "a text");
  return v->get<std::string>();
}

Vec3 getVec3(const nlohmann::json& j, const char* key, Vec3 fallback) {
  const auto* v = field(j, key);
  if (!v) return fallback;
  if (!v->is_array() || v->size() != 3) bad(key, "[x, y, z]");
  return {number((*v)[0], key), number((*v)[1], key), number((*v)[2], key)};
}

Vec2 getVec2(const nlohmann::json& j, const char* key, Vec2 fallback) {
  const auto* v = field(j, key);
  if (!v) return fallback;
  if (!v->is_array() || v->size() != 2) bad(key, "[x, y]");
  return {number((*v)[0], key), number((*v)[1], key)};
}

Color getColor(const nlohmann::json& j, const char* key, Color fallback) {
  const auto* v = field(j, key);
  if (!v) return fallback;
  if (!v->is_array() || (v->size() != 3 && v->size() != 4)) bad(key, "[r, g, b] or [r, g, b, a]");
  // Three numbers mean opaque: [1, 0, 0] reads as 1, 0, 0 with alpha 1.
  return {number((*v)[0], key), number((*v)[1], key), number((*v)[2], key), v->size() == 4 ? number((*v)[3], key) : 1.0f};
}

}  // namespace content
}  // namespace engine
