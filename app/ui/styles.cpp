#include "app/ui/styles.hpp"

#include "app/controller/testi.hpp"
#include "engine/gui/gui.hpp"

namespace ui {

namespace {

constexpr engine::Color kMusta{0, 0, 0, 1}, kValkoinen{1, 1, 1, 1};

engine::GuiStyle tyyli(int fontti, engine::Color vari, const std::string& tausta, engine::TextAnchor asettelu,
                       bool rivitys = false) {
  engine::GuiStyle s;
  s.fontSize = fontti;
  s.textColor = vari;
  s.background = tausta;
  s.alignment = asettelu;
  s.wordWrap = rivitys;
  return s;
}

}  // namespace

void paivitaTyylit(Testi& t, const engine::Gui& gui, float k) {
  TestiValikkoKentat::Tyylit& y = t.tyylit;
  if (y.k == k) return;
  y.k = k;
  using A = engine::TextAnchor;
  auto f = [k](float n) { return static_cast<int>(n / k); };
  y.mt_styleT = tyyli(f(16), kMusta, t.mt_boxtausta, A::MiddleCenter);
  y.ohje = tyyli(f(20), kValkoinen, t.mt_kielitausta, A::MiddleCenter);
  y.ilmoitus = tyyli(f(25), kMusta, t.mt_boxtausta, A::MiddleCenter);
  // The language dialog keeps its pixel sizes on every screen.
  y.kielidialogi = tyyli(20, kMusta, t.mt_boxtausta, A::MiddleCenter);
  y.kielinappi = tyyli(20, kMusta, t.mt_buttontausta, A::MiddleCenter);
  y.lataus = tyyli(f(25), kMusta, t.mt_tausta, A::UpperCenter, true);
  y.latausnappi = tyyli(f(25), kMusta, t.mt_buttontausta, A::MiddleCenter, true);
  y.ohjekehys = tyyli(f(18), kMusta, t.mt_boxtausta, A::UpperLeft, true);
  y.ohjesisalto = tyyli(f(18), kMusta, "", A::UpperLeft, true);
  y.ohjenappi = tyyli(f(18), kMusta, t.mt_buttontausta, A::MiddleCenter);
  // Image buttons show their image alone.
  y.kuva = gui.skin.button;
  y.kuva.background.clear();
  y.kuva.padding = 0;
  y.kentta = gui.skin.textField;
  y.kentta.fontSize = f(16);
}

}  // namespace ui
