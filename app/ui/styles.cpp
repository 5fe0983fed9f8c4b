/*
 * Builds the menu's GUI styles for a density factor and picks font sizes at which the label texts
 * fit their boxes. paivitaTyylit returns at once while k equals the value stored with the styles;
 * otherwise it fills them again from the controller's background images and the GUI's skin. Two
 * label sizes come from a search that measures the Finnish and English texts at falling sizes.
 * Because k alone triggers the rebuild, a new background image or skin setting reaches the styles
 * at the next change of k.
 */
#include "app/ui/styles.hpp"

#include <algorithm>

#include "app/controller/testi.hpp"
#include "app/ui/feel.hpp"
#include "app/ui/texts.hpp"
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

// Tries sizes downwards and stops at the first where the texts fit; a text exactly as wide as
// leveys does not. With leveys 80 and a text five pixels wide per size unit, 16 gives 80 and
// fails, 15 gives 75 and is returned. Size 1 is returned without measuring.
int mahtuvaFontti(int koko, float leveys, std::initializer_list<const std::string*> tekstit,
                  const std::function<float(const std::string&, int)>& mitta) {
  for (; koko > 1; --koko) {
    bool mahtuu = true;
    for (const std::string* s : tekstit) mahtuu = mahtuu && mitta(*s, koko) < leveys;
    if (mahtuu) break;
  }
  return koko;
}

namespace {

// The label boxes are sized for a narrower face than ours: the font steps down from its
// nominal 16/k until the longest text fits with a little air.
int nimilapunFontti(const engine::Gui& gui, const engine::GuiStyle& tyyli, float k, float laatikko,
                    std::initializer_list<const std::string*> tekstit) {
  // Measures with a copy of the style in which just the size differs, so the caller's style keeps
  // its own.
  auto mitta = [&gui, &tyyli](const std::string& s, int koko) {
    engine::GuiStyle m = tyyli;
    m.fontSize = koko;
    return gui.calcSize(s, m).x;
  };
  // The margin comes off both sides before the division by k, so box and margin scale together.
  return mahtuvaFontti(static_cast<int>(16 / k), (laatikko - 2 * feel::kNimilapunReuna) / k, tekstit, mitta);
}

}  // namespace

int alapalkinFontti(const engine::Gui& gui, const engine::GuiStyle& tyyli, float k) {
  namespace tx = teksti;
  // One size for all four, so the bar reads evenly whatever the modes.
  return nimilapunFontti(gui, tyyli, k, 90,
                         {&tx::kAlkuun.fi, &tx::kAlkuun.en, &tx::kKierto.fi, &tx::kKierto.en, &tx::kRaahaus.fi,
                          &tx::kRaahaus.en, &tx::kMittaus.fi, &tx::kMittaus.en, &tx::kMonimittaus.fi,
                          &tx::kMonimittaus.en, &tx::kOmaSijainti.fi, &tx::kOmaSijainti.en, &tx::kKompassi.fi,
                          &tx::kKompassi.en});
}

int kohdistuksenFontti(const engine::Gui& gui, const engine::GuiStyle& tyyli, float k) {
  namespace tx = teksti;
  // Both languages are measured, so a change of language needs no new size.
  return nimilapunFontti(gui, tyyli, k, 70, {&tx::kHaetaan.fi, &tx::kHaetaan.en, &tx::kKohdista.fi, &tx::kKohdista.en});
}

void paivitaTyylit(Testi& t, const engine::Gui& gui, float k) {
  TestiValikkoKentat::Tyylit& y = t.tyylit;
  if (y.k == k) return;
  y.k = k;
  using A = engine::TextAnchor;
  // Sizes are cut down to whole numbers: at k 1.5, 16 becomes 10 and 25 becomes 16.
  auto f = [k](float n) { return static_cast<int>(n / k); };
  y.mt_styleT = tyyli(f(16), kMusta, t.mt_boxtausta, A::MiddleCenter);
  // The two label styles differ in font size alone. The size already in the style passed to the
  // search does not matter, as the search sets its own, starting from 16/k.
  y.alaotsikko = y.mt_styleT;
  y.alaotsikko.fontSize = alapalkinFontti(gui, y.mt_styleT, k);
  y.mt_styleT.fontSize = kohdistuksenFontti(gui, y.mt_styleT, k);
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
  // y.kuva is a copy, so the skin's own button keeps its background and padding.
  y.kuva.background.clear();
  y.kuva.padding = 0;
  y.kentta = gui.skin.textField;
  y.kentta.fontSize = f(16);
}

}  // namespace ui
