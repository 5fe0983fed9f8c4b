// places/search_step: the place search in the scene: the frame step's keyboard and search
// trigger, the result buttons, a click on the result panel, the terrain drop, and the GUI
// pass's search field and map labels.
#pragma once

#include <string>

class Testi;

namespace paikat {

// Frame step (geopark): prompt removal, the buttons' one-time move, keyboard text to the
// query, and the search when the query or the shown model has changed.
void paikkahakuSyote(Testi& t);
// The result buttons' texts and visibility from the result lists.
void Asetapaikkahakupainikkeet(Testi& t, bool paikatesille);
// A click on the result panel's element `nimi` (a category list's click goes to the list).
void napsautettuButton(Testi& t, const std::string& nimi);
// Drops the plane point (tiekoordx, tiekoordz) onto the shown terrain into tiekoordAB.
void tieapu(Testi& t);
// GUI pass (geopark): the chosen places' labels, then the search icon, clear cross and query
// field with their presses.
void paikkahakuGui(Testi& t);
void hakukentta(Testi& t);
void karttamerkit(Testi& t);

}  // namespace paikat
