/*
 * Turns presses, the crosshair hit and the end of a flight into openings and closings of marker
 * popups, through the mouse handlers of the Spritehiiri concerned. The steps share its statics:
 * lennonLoppu sets kohdeajohotspot, which holds keskipiste off until painallus clears it.
 * asennaKasittelijat hands the functions to the frame step.
 */
#include "app/ui/marker/marker_pick.hpp"

#include <string_view>

#include "app/controller/testi.hpp"
#include "app/ui/marker/marker_feel.hpp"
#include "app/ui/marker/spritehiiri.hpp"
#include "app/view/hooks.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace merkki {

namespace {

Spritehiiri* merkkiOsumassa(engine::Object* o) {
  if (!o || std::string_view(o->name).find("spritekoe") == std::string_view::npos) return nullptr;
  return o->get<Spritehiiri>();
}

float nyt(const Testi& t) { return t.engine()->clock.realtimeSinceStartup(); }

}  // namespace

void painallus(Testi& t) {
  Spritehiiri::kohdeajohotspot = false;
  // The display time counts from the opening, so the time already passed is added: a popup tapped
  // 4 s ago gets 4.2 s.
  Spritehiiri::apuhptekstiaika = nyt(t) - Spritehiiri::napsautettuhotspotaika + feel::kPainallusSulku;
}

void valinta(Testi& t) {
  engine::Engine& e = *t.engine();
  const engine::Input& in = e.input;
  const bool alas = in.getMouseButtonDown(0), ylos = in.getMouseButtonUp(0);
  if (!alas && !ylos) return;
  engine::Camera* cam = e.scene().mainCamera();
  if (!cam) return;
  engine::RaycastHit hit;
  Spritehiiri* m = nullptr;
  if (engine::physics::raycast(e.scene(), cam->screenPointToRay(in.mousePosition()), hit)) m = merkkiOsumassa(hit.object);
  if (!m) {
    if (ylos) t.hotspotMousedown.clear();
    return;
  }
  const std::string& nimi = m->object().name;
  if (alas) {
    t.hotspotMousedown = nimi;
    // A marker already open is not opened again, so the flag set by its first release stays true
    // for the next one.
    if (m != Spritehiiri::avoin()) {
      m->spritekoeOnMouseDown();
      t.ekabuttonupsuoritettu = false;
    }
  } else if (nimi == t.hotspotMousedown) {
    // A second tap on the open marker acts as a tap on its popup.
    if (t.ekabuttonupsuoritettu) Spritehiiri::tapattyaktiivihotspot = true;
    else t.ekabuttonupsuoritettu = true;
  }
}

void keskipiste(Testi& t) {
  t.tekstihotspotallahiusristikon = false;
  const KeskipisteOsuma& o = Testi::hitsadetys;
  if (!o.osui || Spritehiiri::kohdeajohotspot || Testi::ohjenakyvissa || !TestiJaetut::hotspotitviivatNakyvissa ||
      t.paikannusajoOnOff)
    return;
  TestiJaetut::viimeisinkeskipiste = o.point;
  if (Spritehiiri* m = merkkiOsumassa(o.object)) {
    t.hiusristikkohotspot = o.object;
    m->hiusristikkoOnMouseDown();
    // Asked after the call, which opens nothing while a tapped popup still has time left.
    t.tekstihotspotallahiusristikon = m == Spritehiiri::avoin();
  } else if (t.hiusristikkohotspot) {
    // The pointer is kept, so this repeats each frame off a marker; the closing queues nothing
    // once no popup is open.
    if (auto* edellinen = t.hiusristikkohotspot->get<Spritehiiri>()) edellinen->hiusristikkoOnMouseUp();
  }
}

void lennonLoppu(Testi& t) {
  // Set first, because the opening reads it to choose the 600 s display time.
  Spritehiiri::kohdeajohotspot = true;
  if (t.buttonajohotspot)
    if (auto* m = t.buttonajohotspot->get<Spritehiiri>()) m->spritekoeOnMouseDown();
}

float kokokerroin() { return Spritehiiri::applekokokerroin; }

void asennaKasittelijat() {
  view::hooks::merkkiosat = {&painallus, &valinta, &keskipiste, &lennonLoppu, &kokokerroin, &Spritehiiri::suljeAvoin};
}

}  // namespace merkki
