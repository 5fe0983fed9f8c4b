/*
 * Derives the layout from the device values alone: first the safe-area corrections, then the
 * bottom line, logo and corner button that build on them.
 */
#include "app/ui/layout.hpp"

#include <algorithm>

namespace ui {

Asettelu laskeAsettelu(const AsetteluSyote& s) {
  Asettelu a;
  a.k = s.k;
  a.W = s.W;
  a.H = s.H;
  a.S = s.S;
  const float k = s.k;
  const bool vaaka = s.suunta == engine::Orientation::LandscapeLeft || s.suunta == engine::Orientation::LandscapeRight;
  if (s.alusta == engine::Platform::IOS && vaaka) {
    a.h = s.S.y;
    a.B = (static_cast<float>(s.H) - s.S.height) / 2;
  }
  // In iOS landscape h cancels S.y: H 400 with a safe height of 380 gives 380 + 10 = 390.
  // Elsewhere this is the safe area's lower edge.
  a.Yb = s.S.y - a.h + s.S.height + a.B;
  a.cx = s.W / 2;

  const bool geopark = s.asiakas == "Geopark", selko = s.asiakas == "Selko";
  int lw;
  if (geopark) {
    lw = static_cast<int>(100 / k);
  } else {
    lw = s.W / 5;
    lw = std::min(lw, static_cast<int>(300 / k));
    // At k = 1 a screen 600 wide gives 120, raised here to 170.
    lw = std::max(lw, static_cast<int>(170 / k));
  }
  a.L.width = static_cast<float>(lw);
  a.L.x = s.S.x + 10 / k;
  const float ylareuna = s.S.y - a.h;
  if (geopark) {
    a.L.y = ylareuna + 17 / k;
    a.L.height = 1.675f * a.L.width;
  } else {
    a.L.y = ylareuna + (selko ? 0.01f : 0.14f) * a.L.width;
    a.L.height = 0.772f * a.L.width;
  }

  a.C = {s.S.x + s.S.width - 90 / k, ylareuna + (geopark ? 38 : 20) / k, 70 / k, 70 / k};
  return a;
}

}  // namespace ui
