// Hand-over points to subsystems built elsewhere; see hooks.hpp.
#include "app/view/hooks.hpp"

namespace view::hooks {

void paikkahakuSyote(Testi&) {}
void mittausviivojenYllapito(Testi&) {}
void merkkipainallus(Testi&) {}
void kategoriaKanvasit(Testi&) {}
void asetuspaneelinLiuku(Testi&) {}
bool asetuspainike(Testi&) { return false; }
bool kategoriapainallus(Testi&) { return false; }
void merkinValinta(Testi&) {}
void keskipisteenKaytto(Testi&) {}
void sijaintikysely(Testi&) {}
void omaMerkkiPaikalleen(Testi&) {}
void mittausAskel(Testi&) {}
void mittausKetju(Testi&) {}
void kotiMuut(Testi&) {}
void hotspotLennonLoppu(Testi&) {}
float merkkikokokerroin() { return 1; }

}  // namespace view::hooks
