// ui/layout: the layout quantities of the main GUI pass, recomputed in every pass.
//
// Everything on screen is placed from a handful of numbers: the density divisor k, the
// screen and its safe area, the reference line of the bottom bar, and the logo and corner
// rectangles. They are a pure function of the device so that layout is tested without a
// scene. Sizes written n/k are n divided by k; GUI rectangles have y down.
#pragma once

#include <string_view>

#include "engine/device/profile.hpp"
#include "engine/gui/gui_types.hpp"

namespace ui {

struct AsetteluSyote {
  float k = 1;        // nayttotiheyskerroin, 1 or less
  int W = 0, H = 0;   // screen pixels
  engine::Rect S;     // safe area as the platform reports it
  engine::Platform alusta = engine::Platform::Android;
  engine::Orientation suunta = engine::Orientation::Portrait;
  std::string_view asiakas;  // edition key
};

struct Asettelu {
  float k = 1;
  int W = 0, H = 0;
  engine::Rect S;
  float h = 0;   // iOS landscape: the safe area's y, else 0
  float B = 0;   // iOS landscape: half the unsafe height, else 0
  float Yb = 0;  // reference line of the bottom bar
  int cx = 0;    // W / 2, whole pixels
  engine::GuiRect L;  // logo
  engine::GuiRect C;  // corner mode button
};

Asettelu laskeAsettelu(const AsetteluSyote& s);

}  // namespace ui
