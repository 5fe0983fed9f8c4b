// inspect/gui_json: a GUI repaint's draw list as JSON, the items the scenarios' dump-gui and
// the browser's hook give: owner, kind, rect [x, y, w, h] in pixels with y down, text, texture,
// fontSize, color, background, align, wrap, fontStyle.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/gui/gui_types.hpp"

namespace shell::inspect {

nlohmann::ordered_json drawItemJson(const engine::DrawItem& item);
nlohmann::ordered_json drawListJson(const std::vector<engine::DrawItem>& items);

}  // namespace shell::inspect
