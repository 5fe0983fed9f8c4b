// places/road_lookup: the road under the crosshair, the road line, the terrain drop of
// the controller and the precompute step, as the frame step and the GUI pass call them.
#pragma once

class Testi;

namespace tiet {

// Frame step, after the crosshair ray (geopark, tables loaded).
void tieKeskipisteessa(Testi& t);

// tiemaaritys: the geometric search for the precompute cell.
void tiemaaritys(Testi& t);

// GUI pass (geopark, tables loaded, not precomputing): rebuild, show and hide the line.
void tieviivaGui(Testi& t);

}  // namespace tiet
