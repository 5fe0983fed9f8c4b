// The logos and the notice box in the screen centre: a logo's web address after its press
// (a second press on it opens the page), and the compass notices once per run.
#include <algorithm>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/ui/feel.hpp"
#include "app/ui/menu.hpp"
#include "app/ui/texts.hpp"
#include "engine/gui/gui.hpp"
#include "engine/runtime/engine.hpp"

namespace ui {

namespace {

constexpr engine::Color kSininen{0, 0, 1, 1}, kMusta{0, 0, 0, 1};

// A notice shown for 3.5 s from its first showing in the run; `ensin` keeps that time.
bool kerranAjossa(float& ensin, float nyt) {
  if (ensin == 0) ensin = nyt;
  return nyt - ensin < feel::kKompassiIlmoitusKesto;
}

}  // namespace

void logot(Valikko& v) {
  Testi& t = v.t;
  const engine::GuiRect& L = v.a.L;
  Testi::logopainalluskoordinaatit = L;
  if (!v.geopark)
    t.rinnora3Dpainalluskoordinaatit = {v.a.S.x + 0.26f * L.width, v.a.S.y - v.a.h + v.px(1), 0.5f * L.width,
                                        0.13f * L.width};
  if (t.extrapainikkeetnakyvissa && !Testi::extraalku) return;
  v.gui.imageButton(L, t.tekstuuri_logo, &t.tyylit.kuva);
  const bool tuotelogo = Muuttujat::asiakas == "Vaaro" || Muuttujat::asiakas == "Kupura";
  if (tuotelogo && !Testi::ohjenakyvissa)
    v.gui.imageButton(t.rinnora3Dpainalluskoordinaatit, t.tekstuuri_rinnora3D, &t.tyylit.kuva);
}

void ilmoitukset(Valikko& v) {
  Testi& t = v.t;
  const float w = std::min(static_cast<float>(v.a.W), v.px(600));
  const engine::GuiRect r{v.a.W / 2.f - w / 2, v.a.H / 2.f - v.px(20), w, v.px(40)};
  t.ilmoituskoordinaatit = r;

  const float n = v.nyt;
  const std::string* nimi = nullptr;
  engine::Color vari = kSininen;
  if (n - t.rinnora3DpainallusAika < feel::kLogoIlmoitus) nimi = &t.tuotesivuURL;
  if (n - t.logopainallusAika < feel::kLogoIlmoitus) nimi = Muuttujat::logoURL ? &*Muuttujat::logoURL : nullptr;
  const float kompassi = n - t.kompassitilavalittuAika;
  if (kompassi > feel::kKompassiIlmoitusAlku && kompassi < feel::kKompassiIlmoitusLoppu && Testi::kompassiOnOff) {
    const int kieli = Testi::kielivalinta;
    const bool toimii = v.e.device.compass.enabled;
    float& ensin = toimii ? t.kompassikalibrointiIlmoitettu : t.eiKompassiaIlmoitettu;
    if (kerranAjossa(ensin, n)) {
      nimi = &(toimii ? teksti::kKalibrointi : teksti::kEiKompassia).vain1(kieli);
      vari = kMusta;
    }
  }
  if (!nimi || nimi->empty()) return;
  t.tyylit.ilmoitus.textColor = vari;
  v.gui.box(r, *nimi, &t.tyylit.ilmoitus);
}

}  // namespace ui
