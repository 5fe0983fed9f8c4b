// web/page_options: what the page's address asks of the program, and how the page's screen
// becomes the device the application sees. Pure: built and tested on the desktop too.
//
//   ?edition=Vaaro          Vaaro (default), Kupura, Selko or Geopark
//   &platform=android       android, ios or desktop (default: from the browser's user agent)
//   &dpi=210                screen density (default: from devicePixelRatio)
//   &model=NAME             the device model the application is told
//   &locale=fi_FI           culture for text comparison and case (default: the browser's language)
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/device/profile.hpp"

namespace web {

struct PageOptions {
  std::string edition = "Vaaro";
  std::optional<engine::Platform> platform;
  std::optional<float> dpi;
  std::string model;
  std::string locale;
};

// The four editions, the only names the page loads a content package for.
bool isEdition(std::string_view name);

// The query part of the address, with or without its '?'. Unknown keys are left alone; a
// known key with a bad value is an error naming it, and nothing is returned.
std::optional<PageOptions> parsePageQuery(std::string_view query, std::string* error);

// The platform a browser's user agent text tells: Android, iPhone/iPad/iPod as iOS, else desktop.
engine::Platform platformOfUserAgent(std::string_view userAgent);

// Insets of the page's safe area in CSS pixels (env(safe-area-inset-*)).
struct Insets {
  float top = 0, right = 0, bottom = 0, left = 0;
};

// The screen of width x height device pixels as the application sees it: turned by the shape
// and by the browser's screen orientation ("portrait-primary", "landscape-secondary", ...),
// the safe area in device pixels with y up (none when every inset is 0).
engine::DeviceProfile pageProfile(engine::DeviceProfile base, int width, int height, float devicePixelRatio,
                                  const Insets& insets, std::string_view orientationType);

}  // namespace web
