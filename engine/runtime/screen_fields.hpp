// runtime/screen_fields: the device screen as the inspector shows it: "Screen.width",
// "Screen.height", "Screen.orientation", "Screen.safeArea" ([x, y, w, h], y up) and
// "Screen.dpi", read from the engine running now. Registered once by the first engine.
#pragma once

namespace engine {

void registerScreenFields();

}  // namespace engine
