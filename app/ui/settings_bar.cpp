// The sliding settings bar of the geopark and "Selko": the settings button that opens and
// closes it, and the category bar that slides down with it. The frame step moves it.
#include <algorithm>
#include <cmath>

#include "app/controller/testi.hpp"
#include "app/ui/feel.hpp"
#include "app/ui/menu.hpp"
#include "app/view/hooks.hpp"
#include "app/view/view.hpp"
#include "engine/gui/gui.hpp"
#include "engine/runtime/engine.hpp"

namespace ui {

namespace {

bool asetuspalkillinen() { return view::onPainos("Geopark") || view::onPainos("Selko"); }

}  // namespace

// The sign of the phase carries the direction: a positive value grows towards raja (opening), a
// negative one climbs to 0 (closing), and 0 and raja themselves are rest positions. The clamp
// lands exactly on them, which the equality tests in asetuspainike and asetuspalkki rely on. With
// raja 300 and a step of 20, 290 becomes 300 and -10 becomes 0.
float liukuAskel(float vaihe, float raja, float dt) {
  if (vaihe > 0 && vaihe < raja) return std::min(raja, vaihe + feel::kAsetusLiuku * dt);
  if (vaihe < 0) return std::min(0.f, vaihe + feel::kAsetusLiuku * dt);
  return vaihe;
}

void asetuspaneelinLiuku(Testi& t) {
  if (!asetuspalkillinen()) return;
  t.asetusvieritysvaihe = liukuAskel(t.asetusvieritysvaihe, t.asetusvierityslimitti, view::dt(t));
}

bool asetuspainike(Testi& t) {
  const engine::Input& in = t.engine()->input;
  const bool painallus =
      in.getMouseButtonDown(0) || (in.touchCount() > 0 && in.getTouch(0).phase == engine::TouchPhase::Began);
  if (!painallus || Testi::ohjenakyvissa) return false;
  const float v = t.asetusvieritysvaihe;
  if (v != 0 && v != t.asetusvierityslimitti) return false;  // moving: the press waits for rest
  const engine::Vec3 m = in.mousePosition();
  // The mouse's y grows upwards but the button rectangle counts from the top, so y is flipped: at
  // height 800, 780 becomes 20.
  if (!Testi::asetuksetpainikekoordinaatit.contains({m.x, static_cast<float>(view::korkeus(t)) - m.y})) return false;
  // Opening starts from 1, since 0 would stay at rest; closing starts from the negated limit, so
  // the bar's extent does not jump.
  t.asetusvieritysvaihe = v == 0 ? 1 : -v;
  return true;
}

void asetuspalkki(Valikko& v) {
  Testi& t = v.t;
  if (!(v.geopark || v.selko) || (t.extrapainikkeetnakyvissa && !Testi::extraalku) || Testi::ohjenakyvissa) {
    // Emptied so that asetuspainike does not find a press where the button was last drawn.
    Testi::asetuksetpainikekoordinaatit = Testi::apuasetuksetpainikekoordinaatit = {};
    return;
  }
  const engine::GuiRect& L = v.a.L;
  const float vaihe = t.asetusvieritysvaihe, koko = v.px(60);
  engine::GuiRect r;
  // The absolute value gives the bar's extent both when opening and when closing.
  if (std::fabs(vaihe) / v.a.k <= v.px(15) + L.y + v.px(20)) {
    r = {L.x + L.width + v.px(10), t.Selkologolisays + L.y + v.px(20), koko, koko};
    Testi::apuasetuksetpainikekoordinaatit = r;
  } else {
    r = {L.x + L.width - v.px(45), t.Selkologolisays + L.y + L.height - v.px(18), koko, koko};
  }
  Testi::asetuksetpainikekoordinaatit = r;
  // While the bar slides neither image is drawn, just as asetuspainike takes no press then.
  if (vaihe == 0) v.gui.imageButton(r, t.tekstuuri_asetukset, &t.tyylit.kuva);
  else if (vaihe == t.asetusvierityslimitti) v.gui.imageButton(r, t.tekstuuri_asetuksetYlanuoli, &t.tyylit.kuva);
  view::hooks::kategoriapalkki(t);
}

}  // namespace ui
