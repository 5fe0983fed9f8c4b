// ui/register: installs the main menu as the controller's GUI pass, names its fields for
// the inspector and reads the images a scene gives the controller.
#pragma once

#include <nlohmann/json_fwd.hpp>

class Testi;

namespace ui {

// Once per process, after the view has registered.
void registerUi();
// The controller's component settings: any of the menu's image names may be given, and the
// flag "sulku" that leaves the menu out after the crosshair.
void lueAsetukset(Testi& t, const nlohmann::json& asetukset);

}  // namespace ui
