// Hand-over points to subsystems built elsewhere; see hooks.hpp.
#include "app/view/hooks.hpp"

#include "app/location/location.hpp"
#include "app/measure/measure.hpp"
#include "app/status/category_menu.hpp"

namespace view::hooks {

// The pointer is empty until the place search installs itself, and the call then does nothing. The
// marker, settings and road hand-overs below follow the same pattern.
void paikkahakuSyote(Testi& t) {
  if (paikkahaku) paikkahaku(t);
}
// Measurement, location and category calls go straight to their modules, with no pointer to
// install first.
void mittausviivojenYllapito(Testi& t) { measure::viivojenYllapito(t); }
void merkkipainallus(Testi& t) {
  if (merkkiosat.painallus) merkkiosat.painallus(t);
}
void kategoriaKanvasit(Testi& t) { kategoria::kanvasit(t); }
void asetuspaneelinLiuku(Testi& t) {
  if (valikkoosat.asetusLiuku) valikkoosat.asetusLiuku(t);
}
// Without an installed handler the answer is false, so the press is not reported as used and the
// frame is not ended by it.
bool asetuspainike(Testi& t) { return valikkoosat.asetusPainike && valikkoosat.asetusPainike(t); }
bool kategoriapainallus(Testi& t) { return kategoria::valikkopainallus(t); }
void merkinValinta(Testi& t) {
  if (merkkiosat.valinta) merkkiosat.valinta(t);
}
// The two handlers are tested separately, so either works without the other.
void keskipisteenKaytto(Testi& t) {
  if (merkkiosat.keskipiste) merkkiosat.keskipiste(t);
  if (paikkaosat.keskipiste) paikkaosat.keskipiste(t);
}
void paikatJaTiet(Testi& t) {
  if (paikkaosat.gui) paikkaosat.gui(t);
}
void sijaintikysely(Testi& t) { location::sijaintikysely(t); }
void omaMerkkiPaikalleen(Testi& t) { location::omaMerkkiPaikalleen(t); }
void mittausAskel(Testi& t) { measure::mittausAskel(t); }
void mittausKetju(Testi& t) { measure::vapautus(t); }
void kotiMuut(Testi& t) { measure::tyhjennaKaikki(t); }
void mittaustulokset(Testi& t) { measure::tulospaneeli(t); }
void kategoriapalkki(Testi& t) { kategoria::kategoriapalkki(t); }
void hotspotLennonLoppu(Testi& t) {
  if (merkkiosat.lennonLoppu) merkkiosat.lennonLoppu(t);
}
void merkinTekstiKiinni() {
  if (merkkiosat.sulje) merkkiosat.sulje();
}
// The fallback of 1 leaves the size computed by kuutioKoko unscaled until a marker factor is
// installed.
float merkkikokokerroin() { return merkkiosat.kokokerroin ? merkkiosat.kokokerroin() : 1; }

}  // namespace view::hooks
