// The result panel of the GUI pass: terrain distance, height difference and map distance
// beside the end point (or the pointer while drawing), and the close box.
#include <string>

#include "app/controller/testi.hpp"
#include "app/measure/lines.hpp"
#include "app/measure/measure.hpp"
#include "engine/gui/gui.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace measure {

namespace {

// Works on a copy of the skin's box style, so the skin itself stays as it was. The font size is
// cut to a whole number: 17 / D with D = 2 gives 8.
engine::GuiStyle laatikkotyyli(const engine::Gui& gui, float fonttikoko, engine::Color vari) {
  engine::GuiStyle s = gui.skin.box;
  s.background = "mt_boxtausta";
  s.alignment = engine::TextAnchor::MiddleCenter;
  s.fontSize = static_cast<int>(fonttikoko);
  s.textColor = vari;
  return s;
}

}  // namespace

void tulospaneeli(Testi& t) {
  engine::Engine& eng = *t.engine();
  engine::Gui& gui = eng.gui;
  // Only the switch from off to on clears the old measurement. The test stands before the early
  // return below, so the switch is noticed even when there is no text to show.
  if (Testi::mittausOnOff && !t.mittausOnOffEdellinen) tyhjennaKaikki(t);
  t.mittausOnOffEdellinen = Testi::mittausOnOff;
  if (Testi::scrollteksti != 0 || t.maastomittastring.empty()) return;

  const float D = Testi::nayttotiheyskerroin > 0 ? Testi::nayttotiheyskerroin : 1;
  const engine::Camera& cam = *t.MyCamera->get<engine::Camera>();
  const float W = static_cast<float>(cam.pixelWidth), H = static_cast<float>(cam.pixelHeight);

  // While drawing, the panel follows the pointer; in chained measurement (monimittaus) it does so
  // with the button up as well. Otherwise it stays at the end point, which is projected again on
  // each pass and so follows the model and camera.
  const bool piirretaan = Testi::mittausOnOff && !(t.mittauspiste1 == t.mittauspiste2) && t.mittausvaihe > 0 &&
                          (t.monimittaus || eng.input.getMouseButton(0));
  engine::Vec3 ankkuri = piirretaan ? eng.input.mousePosition()
                                    : cam.worldToScreenPoint(malli(t).transformPoint(t.apumittapiste));
  const float px = ankkuri.x, py = H - ankkuri.y;

  const engine::GuiStyle s1 = laatikkotyyli(gui, 17 / D, {1, 0, 0, 1});
  const engine::GuiStyle s2 = laatikkotyyli(gui, 15 / D, {0, 0, 1, 1});
  const engine::GuiStyle s3 = laatikkotyyli(gui, 15 / D, {0, 0, 0, 1});
  const engine::Vec2 k1 = gui.calcSize(t.maastomittastring, s1);
  const engine::Vec2 k2 = gui.calcSize(t.suoramittastring, s2);
  const engine::Vec2 k3 = gui.calcSize(t.karttamittastring, s3);

  float x = static_cast<float>(static_cast<int>(px + 35 / D));
  // Too wide on the right, the panel flips to the left of the anchor. With D = 1, W = 1000, px =
  // 900 and k2.x = 100, x goes from 935 to 700 and the box ends near 800.
  if (x + k2.x > W) x -= 2 * k2.x + 35 / D;
  float y = py - (k2.y + 110) / D;
  if (y < 0) y = 10 / D;

  const float lisa = 4 / D;
  const engine::GuiRect r1{x, y, k1.x + lisa, k1.y + lisa};
  const engine::GuiRect r2{x, y + k1.y + 8 / D, k2.x + lisa, k2.y + lisa};
  const engine::GuiRect r3{x, r2.y + k2.y + 8 / D, k3.x + lisa, k3.y + lisa};
  gui.box(r1, t.maastomittastring, &s1);
  if (!t.monimittaus) {
    gui.box(r2, t.suoramittastring, &s2);
    gui.box(r3, t.karttamittastring, &s3);
  }

  const engine::GuiStyle sx = laatikkotyyli(gui, 19 / D, {0, 0, 0, 1});
  const engine::Vec2 kx = gui.calcSize("x", sx);
  const float rw = kx.x * 1.8f, rh = kx.y * 1.2f;
  // Aligned to the right edge of the third box and the top of the first. r3 is computed even when
  // chained measurement leaves that box undrawn.
  const engine::GuiRect ruksi{r3.x + r3.width - rw, r1.y, rw, rh};
  gui.box(ruksi, "x", &sx);

  const engine::GuiEvent& e = gui.event();
  if (e.type == engine::GuiEventType::MouseDown && e.button == 0 && ruksi.contains(e.mousePosition) &&
      !Testi::ohjenakyvissa && !gui.eventUsed()) {
    gui.useEvent();
    // This time stamp makes mittausAskel ignore presses for the next 0.1 s, so the click that
    // closes the panel does not start a new segment.
    t.ruksiaika = eng.clock.realtimeSinceStartup();
    tyhjennaKaikki(t);
  }
}

}  // namespace measure
