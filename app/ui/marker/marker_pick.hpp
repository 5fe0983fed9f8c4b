// ui/marker/marker_pick: the main controller's side of the markers, run at their places in
// its frame step: any press shortens a tapped popup, the tap pick by the pointer ray, the
// crosshair resting on a marker or leaving it, and the popup at the end of a hotspot flight.
#pragma once

class Testi;

namespace merkki {

void painallus(Testi& t);
void valinta(Testi& t);
void keskipiste(Testi& t);
void lennonLoppu(Testi& t);
float kokokerroin();

// Installs the four steps and the size factor into the frame step's hand-overs.
void asennaKasittelijat();

}  // namespace merkki
