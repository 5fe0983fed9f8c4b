// The measurement switch of the pass: the result panel (which clears a measurement when
// the mode has just come on) and the button text colour that tells the mode.
#include "app/controller/testi.hpp"
#include "app/ui/menu.hpp"
#include "app/view/hooks.hpp"
#include "engine/gui/gui.hpp"

namespace ui {

void mittauskytkin(Valikko& v) {
  // The result panel clears everything itself when measuring has just been switched on.
  view::hooks::mittaustulokset(v.t);
  v.gui.skin.button.textColor = Testi::mittausOnOff ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
}

}  // namespace ui
