// Hand-over points to subsystems built elsewhere; see hooks.hpp.
#include "app/view/hooks.hpp"

#include "app/measure/measure.hpp"

namespace view::hooks {

void paikkahakuSyote(Testi&) {}
void mittausviivojenYllapito(Testi& t) { measure::viivojenYllapito(t); }
void merkkipainallus(Testi&) {}
void kategoriaKanvasit(Testi&) {}
void asetuspaneelinLiuku(Testi&) {}
bool asetuspainike(Testi&) { return false; }
bool kategoriapainallus(Testi&) { return false; }
void merkinValinta(Testi&) {}
void keskipisteenKaytto(Testi&) {}
void sijaintikysely(Testi&) {}
void omaMerkkiPaikalleen(Testi&) {}
void mittausAskel(Testi& t) { measure::mittausAskel(t); }
void mittausKetju(Testi& t) { measure::vapautus(t); }
void kotiMuut(Testi& t) { measure::tyhjennaKaikki(t); }
void mittaustulokset(Testi& t) { measure::tulospaneeli(t); }
void hotspotLennonLoppu(Testi&) {}
float merkkikokokerroin() { return 1; }

}  // namespace view::hooks
