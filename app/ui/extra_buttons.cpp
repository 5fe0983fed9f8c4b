// Press sequences of Rotate/Drag and the corner button, and the extra buttons they switch
// on: two position fields that move the location marker, and "Pyöräytä".
#include <optional>
#include <string>

#include "app/controller/testi.hpp"
#include "app/ui/menu.hpp"
#include "app/ui/texts.hpp"
#include "engine/gui/gui.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/text/utf8.hpp"

namespace ui {

namespace {

constexpr int kPituus = 30;  // characters of a position field

// A field edits `arvo`; on a phone the on-screen keyboard holds the text while it is open.
void kentta(Valikko& v, int nro, engine::GuiRect r, std::optional<std::string>& arvo) {
  Testi& t = v.t;
  const std::string& vanha = arvo ? *arvo : teksti::kTyhja;
  std::string uusi = v.gui.textField(r, vanha, kPituus, &t.tyylit.kentta);
  engine::Input& in = v.e.input;
  const engine::GuiEvent& ev = v.gui.event();
  const bool puhelin = v.e.device.profile.platform != engine::Platform::Desktop;
  if (ev.type == engine::GuiEventType::MouseDown && r.contains(ev.mousePosition) && v.gui.textFieldFocused() &&
      puhelin) {
    in.openKeyboard(uusi);
    t.nappaimistonKentta = nro;
  }
  if (t.nappaimistonKentta == nro) {
    const engine::ScreenKeyboard* kb = in.keyboard();
    if (kb) uusi = engine::text::charSubstr(kb->text, 0, kPituus);
    if (!kb || !kb->active) t.nappaimistonKentta = 0;
  }
  if (uusi != vanha) arvo = std::move(uusi);
}

}  // namespace

int painallussarja(std::string& painetut, int painike) {
  if (painike != 2 && painike != 5) {
    painetut.clear();
    return 0;
  }
  painetut += ',';
  painetut += static_cast<char>('0' + painike);
  if (painetut == ",2,5,2,5,2,5") {
    painetut.clear();
    return 1;
  }
  if (painetut == ",5,2,5,2,5,2") {
    painetut.clear();
    return 2;
  }
  return 0;
}

void painallussarjat(Valikko& v) {
  Testi& t = v.t;
  if (t.painettupainike == 0) return;
  switch (painallussarja(t.painetut, t.painettupainike)) {
    case 1: t.extrapainikkeetnakyvissa = !t.extrapainikkeetnakyvissa; break;
    case 2: v.e.settings.setInt("yetitabletti", v.e.settings.getInt("yetitabletti", 0) == 0 ? 1 : 0); break;
    default: break;
  }
}

void extrapainikkeet(Valikko& v) {
  Testi& t = v.t;
  if (!t.extrapainikkeetnakyvissa || Testi::extraalku) return;
  kentta(v, 1, {10, 310, 200, 30}, t.halkepsikoord);
  kentta(v, 2, {10, 455, 200, 20}, t.wantedkoord);
  // An own-marker flight without the Focus button's distance probe.
  if (v.gui.button({10, 230, 50, 30}, teksti::kPyorayta)) t.kohdistusPainettu = true;
}

}  // namespace ui
