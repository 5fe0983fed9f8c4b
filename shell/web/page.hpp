// web/page: what the program asks of the page it runs in (its address, screen and browser),
// and what it tells the page (the first frame, a failure).
#pragma once

#include <string>

#include "shell/web/page_options.hpp"

namespace web {

// The settings store's name in the browser's storage: the same keys as on the desktop, kept
// over reloads.
inline constexpr const char* kSettingsPath = "maasto";

std::string userAgent();
// The page's origin, where the maker's server is reached as well.
std::string origin();
// navigator.language as a culture name: "fi-FI" becomes "fi_FI".
std::string locale();
// Dots per inch of the screen: a CSS pixel is a 160th of an inch on a touch screen (as a
// phone's density-independent pixel) and a 96th elsewhere, times the device pixel ratio.
float defaultDpi();
Insets safeAreaInsets();
// screen.orientation.type ("portrait-primary", ...), "" when the browser has none.
std::string orientationType();

// Module.maastoFirstFrame and the time it took (Module.maastoFirstFrameMs, from the page's start).
void markFirstFrame();
// The message goes to the log and onto the page.
void showFailure(const std::string& message);

}  // namespace web
