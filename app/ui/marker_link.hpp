// ui/marker_link: what the main menu reads from and asks of the marker behaviour.
//
// The marker behaviour owns these fields; the menu goes through this one place.
#pragma once

class Testi;

namespace ui::merkit {

// The marker handler's distance limit has come down to its minimum (the user drags close
// to the terrain).
bool etaisyysrajaMinimissa();
// A marker with a text lies under the crosshair.
bool tekstiRistikossa(const Testi& t);
// Markers are hidden by the graphics button: an open marker text goes away at once.
void suljeAvoinTeksti(Testi& t, float nyt);

}  // namespace ui::merkit
