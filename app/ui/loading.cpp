// The geopark's loading screen while its place and road tables are prepared, with Skip.
#include <algorithm>
#include <cmath>

#include "app/controller/testi.hpp"
#include "app/ui/menu.hpp"
#include "app/ui/texts.hpp"
#include "engine/gui/gui.hpp"

namespace ui {

namespace {
constexpr int kOhita = 23;
}

void lataus(Valikko& v) {
  Testi& t = v.t;
  if (t.painettupainike == kOhita) {
    Testi::kaytylatausrutiini = 1;
    Testi::ohitetaanpaikkatiedata = 1;
    t.painettupainike = 0;
  }
  if (!v.geopark || Testi::kaytylatausrutiini == 1) {
    // Skip has gone with its box; its place in the screen centre belongs to the map again.
    t.ohitapainikekoordinaatit = {};
    return;
  }
  const float w = std::floor(std::min(static_cast<float>(v.a.W), v.px(600)));
  const engine::GuiRect laatikko{v.a.W / 2.f - w / 2, v.a.H / 2.f - v.px(100), w, v.px(200)};
  t.ilmoituskoordinaatit = laatikko;
  const int kieli = Testi::kielivalinta;
  v.gui.box(laatikko, kieli == 0 ? teksti::kLatausMolemmat : teksti::kLataus.vain1(kieli), &t.tyylit.lataus);
  const engine::GuiRect ohita{laatikko.x + laatikko.width / 2 - v.px(75), laatikko.y + laatikko.height - v.px(60),
                              v.px(150), v.px(40)};
  t.ohitapainikekoordinaatit = ohita;
  v.gui.button(ohita, kieli == 0 ? teksti::kOhitaMolemmat : teksti::kOhita.vain1(kieli), &t.tyylit.latausnappi);
}

}  // namespace ui
