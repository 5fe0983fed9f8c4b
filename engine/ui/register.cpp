/*
 * Each UI type name gets a loader callback that hands its JSON description to addUiComponent and
 * turns a std::runtime_error from it into a ContentError. The same registration call then exposes
 * chosen fields of these components to the inspector under their type and field names.
 */
#include <stdexcept>

#include "engine/content/registry.hpp"
#include "engine/inspect/inspector.hpp"
#include "engine/ui/scene_fields.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

namespace {

void exposeFields() {
  using inspect::exposeMember;
  exposeMember<Canvas, bool>("Canvas", "enabled", &Canvas::enabled);
  exposeMember("Canvas", "sortOrder", &Canvas::sortOrder);
  exposeMember<Panel, bool>("Panel", "enabled", &Panel::enabled);
  exposeMember("Panel", "image", &Panel::image);
  exposeMember("UiText", "text", &UiText::text);
  exposeMember("UiText", "fontSize", &UiText::fontSize);
  exposeMember<UiButton, bool>("UiButton", "enabled", &UiButton::enabled);
  exposeMember("UiButton", "interactable", &UiButton::interactable);
  exposeMember("ScrollView", "verticalNormalizedPosition", &ScrollView::verticalNormalizedPosition);
  exposeMember("ScrollView", "contentHeight", &ScrollView::contentHeight);
  // The rectangle goes out as one array in the order x, y, width, height, the order the scene form
  // uses too.
  inspect::Registry::instance().addMember("UiRect", "rect", {[](const Component& c) {
    const ScreenRect& r = static_cast<const UiRect&>(c).rect;
    return inspect::Json::array({r.x, r.y, r.width, r.height});
  }, {}});
}

}  // namespace

void registerUiComponents() {
  for (const std::string& type : uiComponentTypes()) {
    registerComponentType(type, [type](Object& o, const nlohmann::json& desc, LoadContext&) {
      try {
        addUiComponent(o, type, desc);
      } catch (const ContentError&) {
        // A ContentError passes on as it is; other runtime errors are wrapped below, keeping their
        // text.
        throw;
      } catch (const std::runtime_error& e) {
        throw ContentError(e.what());
      }
    });
  }
  exposeFields();
}

}  // namespace engine
