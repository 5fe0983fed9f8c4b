// ui/scene_fields: reads the retained-UI components from their scene-file form, e.g.
//   {"type":"UiRect","rect":[x,y,w,h]}   {"type":"UiText","text":"...","fontSize":24}
//   {"type":"Canvas","enabled":false,"sortOrder":2}   {"type":"Panel","color":[r,g,b,a]}
//   {"type":"UiButton","interactable":true}   {"type":"ScrollView","contentHeight":1800}
// Every field is optional; "enabled" applies to all of them. A component is built whole
// before it is attached, so a bad field leaves the object as it was.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/object.hpp"

namespace engine {

// The type names this module reads.
const std::vector<std::string>& uiComponentTypes();

// Adds the component described by j to o. Throws std::runtime_error naming the type and
// field on a value of the wrong shape or an unknown type.
Component& addUiComponent(Object& o, const std::string& type, const nlohmann::json& j);

}  // namespace engine
