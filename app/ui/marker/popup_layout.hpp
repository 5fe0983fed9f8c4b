// ui/marker/popup_layout: where the popup's boxes go and how big its texts are, as pure
// functions of the marker's screen point, the content size and the density divisor d.
// GUI rectangles have y down; screen points y up.
#pragma once

#include "engine/gui/gui_types.hpp"
#include "engine/math/vec.hpp"

namespace popup {

// The bubble's corner beside the marker: to its left, or to its right when there is no room;
// never above the top. Whole pixels.
engine::Vec2 kuplanPaikka(engine::Vec2 ruutu, float H, engine::Vec2 sisalto, float d);

// The banner across the top of the safe area (sx, sy as the platform gives them; S the
// iPhone landscape shift).
engine::GuiRect bannerinPaikka(float sx, float sy, float S, float W, float sisaltoKorkeus, float d);

// The thumbnail below the menu buttons: its width follows the category bar, its height is
// 0.55 of that; a picture without size gives an empty rectangle.
engine::GuiRect pienoiskuvanPaikka(engine::Vec2 kuva, const engine::GuiRect& kategoriat, const engine::GuiRect& logo,
                                   const engine::GuiRect& asetukset, float sx, float sy, float S, float d);

// A webcam image scaled so that its longer side is 200 / d, with 25 more below it.
engine::Vec2 kamerakuvanKoko(engine::Vec2 kuva, float d);

// The close mark "x" at the right end of a box.
engine::GuiRect ruksinPaikka(const engine::GuiRect& laatikko, float d);

// Font size of the temperature label at camera distance ratio r (truncated).
int lampotilanFontti(float r, float d);
// A font size n / d, truncated.
int fontti(float n, float d);

}  // namespace popup
