// The corner mode button: the current mode's small image, Focus on the own marker, and the
// label under it while own location is on.
#include "app/controller/testi.hpp"
#include "app/ui/menu.hpp"
#include "app/ui/texts.hpp"
#include "app/view/view.hpp"
#include "engine/gui/gui.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"

namespace ui {

namespace {

// Picks one image from the mode flags, draws it as the corner button, answers the waiting press
// and adds a label. Later tests override earlier ones: compass beats own location, then measuring,
// then rotate or drag. A press counts only with the own marker visible and a location or compass
// image chosen; otherwise it is dropped.
constexpr int kKulma = 5;

bool nakyvissa(const engine::Object* o) {
  if (!o) return false;
  const auto* r = o->get<engine::MeshRenderer>();
  return r && r->enabled;
}

}  // namespace

void kulmapainike(Valikko& v) {
  Testi& t = v.t;
  const std::string* kuva = t.raahausOnOff && t.todellinenraahausOnOff ? &t.tekstuuri_raahaus_ke : &t.tekstuuri_kierto_ke;
  if (Testi::mittausOnOff) kuva = t.monimittaus ? &t.tekstuuri_monimittaus_ke : &t.tekstuuri_mittaus_ke;
  if (t.paikannusOnOff && !Testi::kompassiOnOff) kuva = &t.tekstuuri_paikannus_ke;
  if (Testi::kompassiOnOff) kuva = &t.tekstuuri_paikkomp_ke;
  // Must come before the orange swap below: the modes are told apart by the image's address, and
  // the orange image matches neither.
  const bool omaKuva = kuva == &t.tekstuuri_paikannus_ke || kuva == &t.tekstuuri_paikkomp_ke;
  if (kuva == &t.tekstuuri_paikannus_ke && oranssina(t.keltAlapainike, t.keltAlapainikeAika, v.nyt, 1))
    kuva = &t.tekstuuri_paikannus_or;
  t.ylakulmapainikekoordinaatit = v.a.C;
  v.gui.imageButton(v.a.C, *kuva, &t.tyylit.kuva);

  const bool merkki = nakyvissa(t.pallo);
  if (t.painettupainike == kKulma) {
    if (merkki && omaKuva)
      view::kohdistusPainallus(t);
    else
      t.painettupainike = 0;
  }

  if (!t.paikannusOnOff) return;
  const std::string* nimi = nullptr;
  if (t.GPShaussa && !merkki) nimi = &teksti::kHaetaan.alle2(Testi::kielivalinta);
  if (merkki) nimi = &teksti::kKohdista.alle2(Testi::kielivalinta);
  if (!nimi) return;
  // Leaves 3 units under the button, whose bottom is at 38 + 70 = 108 in the geopark and 20 + 70 =
  // 90 elsewhere.
  const float y = v.a.S.y - v.a.h + v.px(v.geopark ? 111 : 93);
  v.gui.box({v.a.S.x + v.a.S.width - v.px(90), y, v.px(70), v.px(20)}, *nimi, &t.tyylit.mt_styleT);
}

}  // namespace ui
