/*
 * Converts GUI draw items to JSON objects, one per item and in the order of the list. The ordered
 * JSON type keeps the keys in the order they are assigned, so moving a line in drawItemJson
 * changes the output.
 */
#include "shell/readout/gui_json.hpp"

namespace shell::inspect {

nlohmann::ordered_json drawItemJson(const engine::DrawItem& d) {
  using J = nlohmann::ordered_json;
  auto color = [](const engine::Color& c) { return J::array({c.r, c.g, c.b, c.a}); };
  J j;
  j["owner"] = d.owner;
  j["kind"] = d.kind;
  j["rect"] = J::array({d.rect.x, d.rect.y, d.rect.width, d.rect.height});
  j["text"] = d.text;
  // A missing texture is written as null, not left out, so the key is there for each item. The
  // background works the same way.
  j["texture"] = d.texture ? J(*d.texture) : J(nullptr);
  j["fontSize"] = d.fontSize;
  j["color"] = color(d.color);
  j["background"] = d.background ? J(*d.background) : J(nullptr);
  j["align"] = d.align;
  j["wrap"] = d.wrap;
  j["fontStyle"] = d.fontStyle;
  return j;
}

nlohmann::ordered_json drawListJson(const std::vector<engine::DrawItem>& items) {
  // Starts as an array so that an empty list gives [] and not null.
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (const auto& d : items) a.push_back(drawItemJson(d));
  return a;
}

}  // namespace shell::inspect
