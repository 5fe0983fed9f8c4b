// The category bar of the GUI pass: its rectangle beside the logo, sliding down with the
// settings bar, the bar image and over it the mark of each category switched on.
#include <cmath>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/status/category_menu.hpp"
#include "engine/gui/gui.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace kategoria {

namespace {

constexpr float kAvusteAika = 2.0f;  // s the mark of a category just switched on stays highlighted

const std::string& merkki(const Testi& t, int c, bool korostus) {
  switch (c) {
    case 1: return korostus ? t.tekstuuri_kategoria_luonto_korostus : t.tekstuuri_kategoria_luonto;
    case 2: return korostus ? t.tekstuuri_kategoria_kulttuuri_korostus : t.tekstuuri_kategoria_kulttuuri;
    case 3: return korostus ? t.tekstuuri_kategoria_palvelut_korostus : t.tekstuuri_kategoria_palvelut;
    default: return korostus ? t.tekstuuri_kategoria_info_korostus : t.tekstuuri_kategoria_info;
  }
}

}  // namespace

void kategoriapalkki(Testi& t) {
  const bool geopark = Muuttujat::asiakas == "Geopark", selko = Muuttujat::asiakas == "Selko";
  if (!(geopark || selko) || !t.MyCamera) return;
  if ((t.extrapainikkeetnakyvissa && !Testi::extraalku) || Testi::ohjenakyvissa) return;
  engine::Engine& e = *t.engine();
  const float k = Testi::nayttotiheyskerroin > 0 ? Testi::nayttotiheyskerroin : 1;
  // Beside the logo as the menu laid it out in this pass.
  const engine::GuiRect& L = Testi::logopainalluskoordinaatit;
  const engine::GuiRect R = palkinPaikka(L, static_cast<float>(t.asetusvieritysvaihe), k, t.Selkologolisays);
  Testi::Kategoriapainalluskoordinaatit = R;

  engine::Gui& gui = e.gui;
  gui.drawTexture(R, t.tekstuuri_kategoria);
  const float nyt = e.clock.realtimeSinceStartup();
  const bool listaAuki = Testi::scrollteksti == 1 && Testi::KategoriaVaiPaikkahaku == 1;
  for (int c = 1; c <= 4; ++c) {
    if (!(Testi::valittukategoria & (1 << (c - 1)))) continue;
    const bool korostus = (Testi::kategoriaAvuste == c || Testi::scrollteksti == 1) &&
                          ((listaAuki && t.scrolltekstiMille == c) || nyt - Testi::kategoriaAvusteAika <= kAvusteAika);
    gui.drawTexture(R, merkki(t, c, korostus));
  }
}

}  // namespace kategoria
