// The help screen: the about text, the slope symbol legend (credits in the geopark) and the
// privacy text, with OK, the page toggle and the privacy button along its bottom edge.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/ui/menu.hpp"
#include "app/ui/texts.hpp"
#include "engine/gui/gui.hpp"

namespace ui {

namespace {

// Draws one of three pages as the last step of the GUI pass while ohjenakyvissa is set, then three
// buttons along the bottom. OK closes the screen right here by clearing that flag. For the other
// two only the rectangle is stored and the button drawn; the page number is read here but not
// changed. A text that is not set shows as an empty box.
const std::string& tai(const std::optional<std::string>& s) { return s ? *s : teksti::kTyhja; }

}  // namespace

void ohjeruutu(Valikko& v) {
  Testi& t = v.t;
  if (!Testi::ohjenakyvissa) return;
  const float W = static_cast<float>(v.a.W), H = static_cast<float>(v.a.H);
  // At k = 1 a screen 400 wide gives 380 and one 1000 wide gives 700; floor keeps the width in
  // whole pixels.
  const float A = std::floor(std::min(W - 20, v.px(700)));
  const int kieli = Testi::kielivalinta;
  const TestiValikkoKentat::Tyylit& y = t.tyylit;
  v.gui.box({W / 2 - A / 2 - v.px(8), v.px(12), A + v.px(16), H - v.px(24)}, teksti::kTyhja, &y.ohjekehys);

  const float x = W / 2 - A / 2;
  const engine::GuiRect sisalto{x, v.px(20), A, H - v.px(40)};
  switch (t.ohjesivu) {
    case 2:
      // In portrait the 4:3 geopark picture is centred: half its height, 0.375 of its width, lies
      // above the middle.
      if (v.geopark)
        v.gui.drawTexture({x, v.vaaka ? v.px(20) : H / 2 - 0.375f * A, A, 0.75f * A}, t.mt_tekijatiedot);
      else
        v.gui.drawTexture({x, v.px(20), A, A * 487 / 945},
                          kieli == 1 ? t.mt_rinnesymbolitausta : t.mt_rinnesymbolitaustaEn);
      break;
    case 3: v.gui.box(sisalto, tai(kieli == 1 ? Muuttujat::yksityisyys1 : Muuttujat::yksityisyys2), &y.ohjesisalto); break;
    default: v.gui.box(sisalto, tai(kieli < 2 ? Muuttujat::kielivalinta1 : Muuttujat::kielivalinta2), &y.ohjesisalto);
  }

  const float by = H - v.px(80), bh = v.px(50);
  t.okpainikekoordinaatit = {W / 2 - v.px(40), by, v.px(80), bh};
  t.symbolipainikekoordinaatit = {W / 2 + A / 2 - v.px(160), by, v.px(150), bh};
  t.yksityisyyspainikekoordinaatit = {x + v.px(10), by, v.px(150), bh};
  if (v.gui.button(t.okpainikekoordinaatit, teksti::kOk, &y.ohjenappi)) Testi::ohjenakyvissa = false;
  // On page 1 the label names the second page; on the others it offers the instructions.
  const teksti::Kaksikielinen& vaihto =
      t.ohjesivu == 1 ? (v.geopark ? teksti::kTietoja : teksti::kRinnesymbolit) : teksti::kOhjeet;
  v.gui.button(t.symbolipainikekoordinaatit, vaihto.vain1(kieli), &y.ohjenappi);
  v.gui.button(t.yksityisyyspainikekoordinaatit, teksti::kYksityisyys.vain1(kieli), &y.ohjenappi);
}

}  // namespace ui
