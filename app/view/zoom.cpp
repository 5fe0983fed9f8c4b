// Wheel and key zoom: the only gestures that move the camera itself, along its own axis,
// with a short glide after each step.
#include <cmath>

#include "app/controller/testi.hpp"
#include "app/view/feel.hpp"
#include "app/view/view.hpp"
#include "engine/runtime/engine.hpp"

namespace view {

namespace {

float mallinEtaisyysKerroin(const Testi& t) {
  return engine::Vec3::distance(t.MyCamera->position(), t.rinnoramuuttuja->position()) /
         (t.kameraetaisyysalussa / 3);
}

bool onNappain(const engine::GuiEvent& e, std::initializer_list<const char*> nimet) {
  if (e.type != engine::GuiEventType::KeyDown) return false;
  for (const char* n : nimet)
    if (e.key == n) return true;
  return false;
}

}  // namespace

void rullaJaNappainZoom(Testi& t) {
  const engine::GuiEvent& ev = t.engine()->gui.event();
  const float n = nyt(t);
  const float J = t.rullazoomuusi != 0 ? std::fabs(t.rullazoomuusi) * feel::kRullaLovi : 1;
  const float L = mallinEtaisyysKerroin(t);
  if (t.rullazoomuusi < 0 || onNappain(ev, {"[-]", "-"})) {
    MuistaSijRot(t);
    t.MyCamera->translate({0, 0, -J * feel::kRullaAskel * L}, engine::Space::Self);
    t.selainzoomSuunta = -1;
    t.selainzoomAika = n + feel::kRullaLiuku;
    t.etsikeskikohta = true;
    tarvPalauta(t);
    t.rullazoomuusi = 0;
  } else if (t.rullazoomuusi > 0 || onNappain(ev, {"[+]", "=", "+"})) {
    MuistaSijRot(t);
    if (saaSuurentaa(t, feel::kZoomRajaKokomalli, feel::kZoomRajaKokomalli)) {
      t.MyCamera->translate({0, 0, J * feel::kRullaAskel * L}, engine::Space::Self);
      t.selainzoomSuunta = 1;
      t.selainzoomAika = n + feel::kRullaLiuku;
    }
    tarvPalauta(t);
    t.etsikeskikohta = true;
    t.rullazoomuusi = 0;
  }
}

void rullaZoomLiuku(Testi& t) {
  const engine::Input& in = t.engine()->input;
  const float n = nyt(t);
  if (n > t.selainzoomAika || in.getKey("a") || in.getKey("z")) return;
  const bool sallittu = saaSuurentaa(t, feel::kZoomRajaLiuku, feel::kZoomRajaLiuku);
  if (sallittu || t.selainzoomSuunta < 0) {
    t.MyCamera->translate(
        {0, 0, t.selainzoomSuunta * feel::kRullaAskel * (t.selainzoomAika - n) * mallinEtaisyysKerroin(t)},
        engine::Space::Self);
    t.etsikeskikohta = true;
  }
}

void nuolinappaimet(Testi& t) {
  const engine::GuiEvent& ev = t.engine()->gui.event();
  if (ev.type != engine::GuiEventType::KeyDown) return;
  // These turns bypass the guards: the keys are a desktop convenience.
  if (ev.key == "right") t.rinnoramuuttuja->rotate(engine::Vec3::up(), -feel::kNuoliKaanto, engine::Space::Self);
  else if (ev.key == "left") t.rinnoramuuttuja->rotate(engine::Vec3::up(), feel::kNuoliKaanto, engine::Space::Self);
  else if (ev.key == "up") t.ylosalasnappain = static_cast<decltype(t.ylosalasnappain)>(feel::kNuoliKallistus);
  else if (ev.key == "down") t.ylosalasnappain = static_cast<decltype(t.ylosalasnappain)>(-feel::kNuoliKallistus);
}

}  // namespace view
