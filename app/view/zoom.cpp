// Wheel and key zoom: the only gestures that move the camera itself, along its own axis,
// with a short glide after each step. Every step is bounded before it is made (zoom_limits)
// and checked after it: a step that still crossed the terrain is taken back.
#include <cmath>

#include "app/controller/testi.hpp"
#include "app/view/feel.hpp"
#include "app/view/view.hpp"
#include "app/view/zoom_limits.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"

namespace view {

namespace {

float mallinEtaisyysKerroin(const Testi& t) {
  return engine::Vec3::distance(t.MyCamera->position(), t.rinnoramuuttuja->position()) /
         (t.kameraetaisyysalussa / 3);
}

// Keys typed into a focused text field are text, not map commands.
bool karttanappain(const engine::Gui& gui) {
  return gui.event().type == engine::GuiEventType::KeyDown && !gui.textFieldFocused();
}

bool onNappain(const engine::Gui& gui, std::initializer_list<const char*> nimet) {
  if (!karttanappain(gui)) return false;
  const engine::GuiEvent& e = gui.event();
  for (const char* n : nimet)
    if (e.key == n) return true;
  return false;
}

// Farthest the camera may be from the model root: the start view's distance times the factor.
float ulosRaja(const Testi& t) {
  return engine::Vec3::distance(t.alkukamerasijainti, t.alkurinnesijainti) * feel::kZoomUlosKerroin;
}

// Moves the camera `matka` along its own axis (negative: back), bounded by the zoom-out limit
// and, going in, by the zoom-in limit `osuma` in front of the terrain.
void siirraKameraa(Testi& t, float matka, const ZoomOsuma& osuma) {
  const engine::Vec3 alku = t.MyCamera->position();
  const engine::Vec3 eteen = t.MyCamera->forward();
  const float askel = matka >= 0 ? sisaanAskel(matka, osuma.etaisyys, osuma.raja)
                                 : -ulosAskel(-matka, t.rinnoramuuttuja->position() - alku, eteen, ulosRaja(t));
  if (askel == 0) return;
  t.MyCamera->translate({0, 0, askel}, engine::Space::Self);
  engine::RaycastHit hit;
  const engine::Vec3 siirto = t.MyCamera->position() - alku;
  if (maastoSade(t, engine::Ray(alku, siirto), hit, "Meshjoukko", siirto.magnitude()))
    t.MyCamera->setPosition(alku);
}

}  // namespace

bool yliUlosRajan(const Testi& t) {
  return engine::Vec3::distance(t.MyCamera->position(), t.rinnoramuuttuja->position()) > ulosRaja(t);
}

void rullaJaNappainZoom(Testi& t) {
  const engine::Gui& gui = t.engine()->gui;
  const float n = nyt(t);
  if (!rullaKelpaa(t.rullazoomuusi)) t.rullazoomuusi = 0;
  const float J = t.rullazoomuusi != 0 ? std::fabs(t.rullazoomuusi) * feel::kRullaLovi : 1;
  const float L = mallinEtaisyysKerroin(t);
  if (t.rullazoomuusi < 0 || onNappain(gui, {"[-]", "-"})) {
    MuistaSijRot(t);
    siirraKameraa(t, -J * feel::kRullaAskel * L, {});
    t.selainzoomSuunta = -1;
    t.selainzoomAika = n + feel::kRullaLiuku;
    t.etsikeskikohta = true;
    tarvPalauta(t);
    t.rullazoomuusi = 0;
  } else if (t.rullazoomuusi > 0 || onNappain(gui, {"[+]", "=", "+"})) {
    MuistaSijRot(t);
    ZoomOsuma osuma;
    if (saaSuurentaa(t, feel::kZoomRajaKokomalli, feel::kZoomRajaKokomalli, &osuma)) {
      siirraKameraa(t, J * feel::kRullaAskel * L, osuma);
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
  ZoomOsuma osuma;
  const bool sallittu = saaSuurentaa(t, feel::kZoomRajaLiuku, feel::kZoomRajaLiuku, &osuma);
  if (sallittu || t.selainzoomSuunta < 0) {
    siirraKameraa(t, t.selainzoomSuunta * feel::kRullaAskel * (t.selainzoomAika - n) * mallinEtaisyysKerroin(t),
                  osuma);
    t.etsikeskikohta = true;
  }
}

void nuolinappaimet(Testi& t) {
  const engine::Gui& gui = t.engine()->gui;
  if (!karttanappain(gui)) return;
  const engine::GuiEvent& ev = gui.event();
  // These turns bypass the guards: the keys are a desktop convenience.
  if (ev.key == "right") t.rinnoramuuttuja->rotate(engine::Vec3::up(), -feel::kNuoliKaanto, engine::Space::Self);
  else if (ev.key == "left") t.rinnoramuuttuja->rotate(engine::Vec3::up(), feel::kNuoliKaanto, engine::Space::Self);
  else if (ev.key == "up") t.ylosalasnappain = static_cast<decltype(t.ylosalasnappain)>(feel::kNuoliKallistus);
  else if (ev.key == "down") t.ylosalasnappain = static_cast<decltype(t.ylosalasnappain)>(-feel::kNuoliKallistus);
}

}  // namespace view
