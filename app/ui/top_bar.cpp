// The small buttons of the top bar: graphics on/off (ski editions), help and language.
#include <algorithm>
#include <cmath>

#include "app/controller/testi.hpp"
#include "app/status/hotspotit.hpp"
#include "app/ui/marker_link.hpp"
#include "app/ui/menu.hpp"
#include "engine/gui/gui.hpp"
#include "engine/scene/object.hpp"

namespace ui {

namespace {

// Values of painettupainike that the two handlers below answer to. They set it back to 0, so one
// press acts once.
constexpr int kOhje = 6, kGrafiikka = 8;

void grafiikkapainike(Valikko& v) {
  Testi& t = v.t;
  const Asettelu& a = v.a;
  if (v.geopark) {
    // The geopark has no such button; its place is the language button's.
    t.grafiikkapainikekoordinaatit = t.kielipainikekoordinaatit;
    return;
  }
  const engine::GuiRect r{a.S.x + a.S.width - v.px(145), a.S.y - a.h + v.px(20), v.px(30), v.px(30)};
  t.grafiikkapainikekoordinaatit = r;
  // Read before the press is handled, so the image changes on the pass after the press, and the
  // branch below acts on the old state.
  const bool nakyvissa = Testi::hotspotitviivatNakyvissa;
  v.gui.imageButton(r, nakyvissa ? t.tekstuuri_symbgrafOn : t.tekstuuri_symbgrafOff, &t.tyylit.kuva);
  if (t.painettupainike != kGrafiikka) return;
  t.painettupainike = 0;
  if (nakyvissa) {
    merkit::suljeAvoinTeksti(t, v.nyt);
    Testi::hotspotitviivatNakyvissa = false;
    // Without the object or its component, hiding amounts to turning the flag off.
    if (t.teksties)
      if (auto* h = t.teksties->get<Hotspotit>()) h->poistaHotspotitHissiviivatNakyvista();
  } else {
    Hotspotit::hissiviivatasetettu = false;
    Testi::hotspotitviivatNakyvissa = true;
    Hotspotit::hotspotkielivaihto();
  }
}

void ohjepainike(Valikko& v) {
  Testi& t = v.t;
  const Asettelu& a = v.a;
  const float yla = a.S.y - a.h;
  // In the geopark the button rides with the settings bar: it starts at px(20) less the bar's
  // height, comes down with the absolute phase and stops at px(40).
  engine::GuiRect r;
  if (v.geopark)
    r = {a.W - v.px(185), std::min(v.px(40), v.px(20) - a.L.height + std::fabs(t.asetusvieritysvaihe) / a.k),
         v.px(56), v.px(42)};
  else if (v.selko)
    r = {a.S.x + a.S.width - v.px(210), yla + v.px(20), v.px(50), v.px(40)};
  else
    r = {a.S.x + a.S.width - v.px(200), yla + v.px(20), v.px(25), v.px(40)};
  t.ohjepainikekoordinaatit = r;
  v.gui.imageButton(r, t.tekstuuri_ohje, &t.tyylit.ohje);
  if (t.painettupainike != kOhje) return;
  t.painettupainike = 0;
  Testi::ohjenakyvissa = !Testi::ohjenakyvissa;
  // The page returns to 1 on closing as well, so the help opens from its start.
  t.ohjesivu = 1;
}

}  // namespace

// The language button goes first, because in the geopark grafiikkapainike copies
// kielipainikekoordinaatit.
void ylapalkki(Valikko& v) {
  kielipainike(v);
  grafiikkapainike(v);
  ohjepainike(v);
}

}  // namespace ui
