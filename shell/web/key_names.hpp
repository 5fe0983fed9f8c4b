// web/key_names: the page's keyboard and wheel events in the engine's terms. Pure: built and
// tested on the desktop too.
#pragma once

#include <string>
#include <string_view>

namespace web {

// The key name the behaviours ask for ("up", "a", "+", "[+]", "left ctrl", "return", "f12"),
// from a KeyboardEvent's code (the physical key) and key (what it types); "" for a key the
// application has no name for.
std::string keyName(std::string_view code, std::string_view key);

// The text a key press types into an open on-screen keyboard: its key when that is one
// character and no Ctrl/Alt/Meta is held, else "".
std::string typedText(std::string_view key, bool ctrl, bool alt, bool meta);

// Wheel notches (positive = away from the user) of a WheelEvent's deltaY in its deltaMode
// (0 pixels, 1 lines, 2 pages).
float wheelNotches(double deltaY, unsigned long deltaMode);

}  // namespace web
