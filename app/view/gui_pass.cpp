// The view's pieces of the main GUI pass: the device compass, wheel and key zoom, the
// arrow keys, the Reset and Focus buttons and the start of requested flights. Menus,
// buttons and notices are drawn by the on-screen interface.
#include "app/controller/testi.hpp"
#include "app/view/hooks.hpp"
#include "app/view/view.hpp"
#include "engine/runtime/engine.hpp"

namespace view {

namespace {
constexpr int kKotiPainike = 1;
constexpr int kKohdistusPainike = 5;
}  // namespace

void guiPass(Testi& t) {
  if (!Testi::testi_start || !t.MyCamera || !t.skimaster) return;
  laitteenKompassi(t);
  rullaJaNappainZoom(t);
  nuolinappaimet(t);
  if (t.painettupainike == kKotiPainike) {
    t.painettupainike = 0;
    kotiPyynto(t);
  }
  // Focus is the top-corner button while the own marker is shown.
  if (t.painettupainike == kKohdistusPainike && (t.paikannusOnOff || Testi::kompassiOnOff)) kohdistusPainallus(t);
  hooks::kategoriapalkki(t);
  lennonAloitus(t);
  hooks::mittaustulokset(t);
}

}  // namespace view
