// The road and the place name under the crosshair: their fields for the inspector, their
// parts of the frame step and the GUI pass, and the reset of their class-level state.
#include "app/places/register_lookups.hpp"

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/places/crosshair_names_step.hpp"
#include "app/places/road_lookup.hpp"
#include "app/view/hooks.hpp"
#include "engine/inspect/inspector.hpp"
#include "engine/runtime/engine.hpp"

namespace {

namespace ins = engine::inspect;

bool paalla() { return Muuttujat::asiakas == "Geopark" && Testi::paikattietladattu == 1; }

void keskipiste(Testi& t) {
  if (!paalla()) return;
  paikat::nimiKeskipisteessa(t);
  tiet::tieKeskipisteessa(t);
}

void gui(Testi& t) {
  if (paalla() && Testi::tieruudutustila == -1) tiet::tieviivaGui(t);
  paikat::paikkanimet(t);
}

void kentat() {
#define JAETTU(f) ins::exposeStatic("Testi", #f, Testi::f)
  JAETTU(tienimiviiveaika); JAETTU(tieruutupiste);
  JAETTU(etsinimipaikkaapu);
#undef JAETTU
#define KENTTA(f) ins::exposeMember<Testi, decltype(Testi::f)>("Testi", #f, &Testi::f)
  KENTTA(aputiekohta); KENTTA(ruututie); KENTTA(zaputiekerroin); KENTTA(tieetsinimipaikka);
  KENTTA(nimipaikkanimi); KENTTA(nimipaikkanimi_tod); KENTTA(nimipaikkatyyppi); KENTTA(nimipaikka_mittakaava);
  KENTTA(unaytNimet); KENTTA(unaytNimetAika); KENTTA(unaytNimetPaikka); KENTTA(unaytNimetTyyppi);
  KENTTA(GUInimipaikkanimi);
#undef KENTTA
}

}  // namespace

void registerRoadAndNameLookups() {
  kentat();
  view::hooks::paikkaosat = {&keskipiste, &gui};
  engine::Engine::onSceneReset(&TestiTieKentat::reset);
}
