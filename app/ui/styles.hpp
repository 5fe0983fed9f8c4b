// ui/styles: the styles of the main menu, built from the density factor and the scene's
// background images. Rebuilt only when k changes, so a pass copies no style.
#pragma once

class Testi;

namespace engine {
class Gui;
}

namespace ui {

void paivitaTyylit(Testi& t, const engine::Gui& gui, float k);

}  // namespace ui
