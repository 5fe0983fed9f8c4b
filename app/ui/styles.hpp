// ui/styles: the styles of the main menu, built from the density factor and the scene's
// background images. Rebuilt only when k changes, so a pass copies no style.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

class Testi;

namespace engine {
class Gui;
struct GuiStyle;
}

namespace ui {

void paivitaTyylit(Testi& t, const engine::Gui& gui, float k);

// The largest font size up to `koko` at which every text is narrower than `leveys` pixels;
// `mitta` gives a text's width at a font size. Never below 1.
int mahtuvaFontti(int koko, float leveys, std::initializer_list<const std::string*> tekstit,
                  const std::function<float(const std::string&, int)>& mitta);

// Font sizes in `tyyli` at density k for the labels under the bottom buttons (90/k boxes)
// and for the focus label (70/k): the nominal 16/k, lowered until every text of them fits.
int alapalkinFontti(const engine::Gui& gui, const engine::GuiStyle& tyyli, float k);
int kohdistuksenFontti(const engine::Gui& gui, const engine::GuiStyle& tyyli, float k);

}  // namespace ui
