// The crosshair in the screen centre: orange over a marker with a text, and the collision
// image for a moment after a zoom was blocked near the terrain.
#include "app/controller/testi.hpp"
#include "app/ui/feel.hpp"
#include "app/ui/marker_link.hpp"
#include "app/ui/menu.hpp"
#include "engine/gui/gui.hpp"

namespace ui {

void hiusristikko(Valikko& v) {
  Testi& t = v.t;
  if (Testi::kielivalinta == 0 || Testi::scrollteksti != 0 || Testi::ohjenakyvissa) return;
  if (v.geopark && Testi::kaytylatausrutiini != 1) return;
  const engine::GuiRect r{v.a.W / 2.f - v.px(30), v.a.H / 2.f - v.px(30), v.px(60), v.px(60)};
  if (v.nyt - t.saasuurentaaAika > feel::kRistikkoTormaysAika) {
    v.gui.imageButton(r, merkit::tekstiRistikossa(t) ? t.tekstuuri_hiusristikko_or : t.tekstuuri_hiusristikko,
                      &t.tyylit.kuva);
  } else {
    v.gui.imageButton(r, t.tekstuuri_hiusristikkoTormays, &t.tyylit.kuva);
    t.saasuurentaa = true;
  }
}

}  // namespace ui
