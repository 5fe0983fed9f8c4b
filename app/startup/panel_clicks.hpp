// startup/panel_clicks: the click handlers of the two scrollable panels.
//
// testclick sits on the shared result panel "3DPanel" and on each of its buttons: a click
// hands the element's name to the main controller (the category list, or on "3DPanel" itself
// closing the panel), and while a list is open "3DPanel" keeps itself between the bar it
// opened from and the bottom of the screen. testclick1 sits on the hotspot text panel
// "3DtekstiPanel" and its text "3DtekstiText": a click on the text closes the panel, and
// while it is open the text shows the offline hotspot text and the panel keeps below the logo.
#pragma once

#include <string>

#include "engine/gui/gui_types.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/ui/components.hpp"

namespace engine {
class Object;
}

class testclick : public engine::Behaviour {
 public:
  const char* typeName() const override { return "testclick"; }
  void awake() override;
  void update() override;

  int apulaskuri = 0;  // 1: log the panel's corner offsets every frame
};

class testclick1 : public engine::Behaviour {
 public:
  const char* typeName() const override { return "testclick1"; }
  void awake() override;
  void update() override;

  engine::Object* tekstit = nullptr;  // the text element to fill
  std::string tekstitNimi;            // its name as the scene gives it ("" = this object)
};

namespace paneeli {

// The panel's rectangle (screen pixels, y up) reaching from just below the GUI rectangle R
// (y down) to 80/d above the bottom of a screen H high, keeping x and width.
engine::ScreenRect paneelinPaikka(const engine::ScreenRect& nyt, const engine::GuiRect& R, float H, float d);
// Moves the panel to `paikka`; everything under it moves with its top edge.
void siirra(engine::Object& panel, const engine::ScreenRect& paikka);

}  // namespace paneeli
