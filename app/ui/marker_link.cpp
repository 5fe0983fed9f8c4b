/*
 * Lets the menu query and close marker popups by working directly on the fields the markers share.
 */
#include "app/ui/marker_link.hpp"

#include "app/controller/testi.hpp"
#include "app/ui/marker/spritehiiri.hpp"

namespace ui::merkit {

bool etaisyysrajaMinimissa() { return Spritehiiri::hpetaisyysrajaNyt == Spritehiiri::hpminetaisyysraja; }

bool tekstiRistikossa(const Testi& t) { return t.tekstihotspotallahiusristikon; }

void suljeAvoinTeksti(Testi&, float nyt) {
  Spritehiiri::hotspottekstinesiintuloaika = nyt - 5;
  // Only the text goes; hotspotJolleTekstiEsilla keeps the marker's name.
  if (Spritehiiri* m = Spritehiiri::avoin()) m->hpinfoteksti.clear();
}

}  // namespace ui::merkit
