// inspect/names: what a dump or set name of the scenarios and the browser hooks refers to.
//
//   Class.field            a class-level field, or the field of the scene's single instance
//   OBJECT/Class.field     the instance on a named object
//   OBJECT.property        position, localPosition, rotation, localRotation, localScale,
//                          active, renderer, collider, sprite, texture, points, width, text, canvas
// OBJECT may be a path down the hierarchy, "Button (4)/Text" (see scene/name_walk).
//   setting:NAME           a stored setting (null when absent)
// Every lookup failure is an error that names what was not found.
#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace shell::inspect {

struct NameError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

nlohmann::json readName(engine::Engine& eng, const std::string& name);
void writeName(engine::Engine& eng, const std::string& name, const nlohmann::json& value);

}  // namespace shell::inspect
