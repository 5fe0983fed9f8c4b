// content/registry: component types that scene files may name.
//
// Each type name maps to a factory that adds the component to an object from its JSON
// description. The built-in engine components register themselves; other modules (the
// retained UI, the application's behaviours) register theirs before a scene is loaded.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/vec.hpp"
#include "engine/scene/mesh.hpp"
#include "engine/scene/object.hpp"

namespace engine {

class LoadContext;

using ComponentFactory = std::function<void(Object&, const nlohmann::json& desc, LoadContext&)>;

void registerComponentType(const std::string& type, ComponentFactory f);
const ComponentFactory* findComponentType(const std::string& type);

// A bad value in a scene file: the loader adds the file and object to the message.
struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a factory may ask while a scene loads.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // The shared mesh of that name from the file's "meshes" table.
  virtual std::shared_ptr<Mesh> mesh(const std::string& name) = 0;
  virtual const std::string& baseDir() const = 0;
};

// Field readers for factories; each throws ContentError naming the field on a wrong shape.
namespace content {
float getFloat(const nlohmann::json& j, const char* key, float fallback);
int getInt(const nlohmann::json& j, const char* key, int fallback);
bool getBool(const nlohmann::json& j, const char* key, bool fallback);
std::string getString(const nlohmann::json& j, const char* key, const std::string& fallback);
Vec3 getVec3(const nlohmann::json& j, const char* key, Vec3 fallback);
Vec2 getVec2(const nlohmann::json& j, const char* key, Vec2 fallback);
Color getColor(const nlohmann::json& j, const char* key, Color fallback);
}  // namespace content

}  // namespace engine
