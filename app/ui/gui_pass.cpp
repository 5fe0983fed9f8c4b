// The main GUI pass in its order: crosshair, start screens, the menu and its presses, the
// notices and switches, the settings bar, and the help screen on top.
#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/places/search_step.hpp"
#include "app/ui/marker_link.hpp"
#include "app/ui/menu.hpp"
#include "app/ui/styles.hpp"
#include "app/view/hooks.hpp"
#include "app/view/view.hpp"
#include "engine/runtime/engine.hpp"

namespace ui {

namespace {

Asettelu asettelu(const Testi& t, const engine::Engine& e) {
  AsetteluSyote s;
  s.k = Testi::nayttotiheyskerroin > 0 ? Testi::nayttotiheyskerroin : 1;
  s.W = view::leveys(t);
  s.H = view::korkeus(t);
  s.S = e.device.profile.safeAreaOrScreen();
  s.alusta = e.device.profile.platform;
  s.suunta = e.device.profile.orientation;
  if (Muuttujat::asiakas) s.asiakas = *Muuttujat::asiakas;
  return laskeAsettelu(s);
}

// The interface steps aside while the user drags close to the terrain.
bool piiloonRaahattaessa(const engine::Engine& e) {
  return Testi::kielivalinta != 0 && e.input.touchCount() > 0 && Testi::liikutettujo && merkit::etaisyysrajaMinimissa();
}

}  // namespace

void guiPass(Testi& t) {
  if (!Testi::testi_start || !t.MyCamera || !t.skimaster) return;
  engine::Engine& e = *t.engine();
  Valikko v{t, e, e.gui, asettelu(t, e)};
  v.nyt = e.clock.realtimeSinceStartup();
  v.geopark = view::onPainos("Geopark");
  v.selko = view::onPainos("Selko");
  v.vaaka = v.a.W > v.a.H;
  paivitaTyylit(t, e.gui, v.a.k);

  view::rullaJaNappainZoom(t);
  view::nuolinappaimet(t);
  hiusristikko(v);
  if (t.sulku) return;
  view::hooks::paikatJaTiet(t);
  e.gui.skin.button.fontSize = static_cast<int>(v.px(24));
  lataus(v);
  if (kielidialogi(v)) return;
  if (piiloonRaahattaessa(e)) return;

  painallussarjat(v);
  extrapainikkeet(v);
  kulmapainike(v);
  alapalkki(v);
  if (v.geopark) {
    geoparkpainike(v);
    mallivalikko(v);
    mallipainallukset(v);
  }
  view::lennonAloitus(t);
  logot(v);
  paikat::paikkahakuGui(t);
  ylapalkki(v);
  ilmoitukset(v);
  view::laitteenKompassi(t);
  mittauskytkin(v);
  asetuspalkki(v);
  ohjeruutu(v);
}

}  // namespace ui
