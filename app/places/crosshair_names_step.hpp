// places/crosshair_names_step: the crosshair name lookup in the frame step and its labels in
// the main GUI pass.
#pragma once

class Testi;

namespace paikat {

// Frame step, right after the crosshair ray.
void nimiKeskipisteessa(Testi& t);

// GUI pass: the fading labels of the five slots (every edition; only the geopark fills them).
void paikkanimet(Testi& t);

// tyhjennaNaytettavatPaikkanimet: empties the slots (Reset, back to the whole geopark model).
void tyhjennaNaytettavatPaikkanimet(Testi& t);

}  // namespace paikat
