// Press routing: a press lands on the widget layer, the help screen, a logo or a button
// rectangle before it may reach the map. Button numbers are acted on by the next GUI pass.
#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/view/hooks.hpp"
#include "app/view/view.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace view {

namespace {

constexpr float kIlmoitusAika = 4.0f;  // s a logo notice accepts a second press
// Seconds that must have passed since kategorialistaesiinaika before a press may close the list.
constexpr float kListaSulkuViive = 1.0f;

struct Painike {
  int numero;
  const engine::GuiRect* rect;
};

bool painallus(const engine::Input& in) {
  return in.getMouseButtonDown(0) || (in.touchCount() > 0 && in.getTouch(0).phase == engine::TouchPhase::Began);
}

// Returns true even without an address, so the press counts as handled and does not go on to the
// map.
bool avaa(Testi& t, const std::string& url) {
  if (url.empty())
    engine::logWarning("no web address configured for this press");
  else
    t.engine()->device.openUrl(url);
  return true;
}

}  // namespace

// True means the press is used up; false lets it go on to the map. The order of the checks is the
// priority, so moving a block changes which of two overlapping targets wins.
bool painallusReititys(Testi& t) {
  engine::Engine& e = *t.engine();
  const engine::Input& in = e.input;
  const float n = nyt(t);
  const bool press = painallus(in);
  const engine::Vec3 m = in.mousePosition();
  // Mouse y grows upwards while the rectangles count from the top: at height 1080, a press at y
  // 1000 becomes 80.
  const engine::Vec2 gui{m.x, static_cast<float>(korkeus(t)) - m.y};
  const bool geopark = onPainos("Geopark"), selko = onPainos("Selko");

  if ((in.getMouseButtonDown(0) || in.getMouseButtonDown(1)) && !t.paikannusajoOnOff) {
    if (in.touchCount() == 0) t.kosketusnaytto = false;
    hooks::merkkipainallus(t);
  }
  // Moving from 1 to 2 makes this fire once, issuing button 13 without a press.
  if (Testi::kategoriaalku == 1) {
    Testi::kategoriaalku = 2;
    t.painettupainike = 13;
  }
  if (geopark || selko) hooks::kategoriaKanvasit(t);
  hooks::asetuspaneelinLiuku(t);

  if (!in.getMouseButton(0)) t.juuripiilotettukategorialista = false;
  // The flag set here stays up while the button is held, so the press that closes the list cannot
  // also hit the model menu behind it.
  if (press && Testi::scrollteksti != 0 && !e.ui.isPointerOverUi() && n - t.kategorialistaesiinaika > kListaSulkuViive) {
    Testi::scrollteksti = 0;
    t.juuripiilotettukategorialista = true;
  }
  if (geopark || selko) {
    if (hooks::asetuspainike(t) || hooks::kategoriapainallus(t)) {
      hooks::merkinTekstiKiinni();
      return true;
    }
  }

  if (press) {
    // A touch is looked up by its finger id; the call without an argument serves the mouse.
    const bool yli = in.touchCount() == 0 ? e.ui.isPointerOverUi() : e.ui.isPointerOverUi(in.getTouch(0).fingerId);
    if (yli) return true;
  }

  if (Testi::ohjenakyvissa && press) {
    if (t.okpainikekoordinaatit.contains(gui)) {
      // Returning here matters: with the help now hidden, the same press would otherwise be tested
      // against the buttons below.
      Testi::ohjenakyvissa = false;
      return true;
    }
    if (t.symbolipainikekoordinaatit.contains(gui)) {
      // Pages 1 and 2 alternate through 3 - page, and page 3 leads back to 1.
      t.ohjesivu = t.ohjesivu < 3 ? 3 - t.ohjesivu : 1;
      return true;
    }
    if (t.yksityisyyspainikekoordinaatit.contains(gui)) {
      t.ohjesivu = 3;
      return true;
    }
  }

  if (press && !Testi::ohjenakyvissa) {
    if (Testi::logopainalluskoordinaatit.contains(gui)) {
      if (selko) return avaa(t, Muuttujat::logoURL.value_or(""));
      t.logopainallusAika = n;
      t.kompassitilavalittuAika = 0;
      t.rinnora3DpainallusAika = 0;
      return true;
    }
    if (t.ilmoituskoordinaatit.contains(gui) && n - t.logopainallusAika < kIlmoitusAika)
      return avaa(t, Muuttujat::logoURL.value_or(""));
    if (!geopark && !selko) {
      if (t.rinnora3Dpainalluskoordinaatit.contains(gui)) {
        t.rinnora3DpainallusAika = n;
        t.kompassitilavalittuAika = 0;
        // Both notices share one rectangle and the logo is checked first. After a logo press at 10
        // s and a press here at 12 s, a notice press at 13 s would still open the logo address if
        // this stamp were kept.
        t.logopainallusAika = 0;
        return true;
      }
      if (t.ilmoituskoordinaatit.contains(gui) && n - t.rinnora3DpainallusAika < kIlmoitusAika)
        return avaa(t, t.tuotesivuURL);
    }

    // The first rectangle that contains the press wins, so 22 goes before 21 in any overlap. A
    // null rectangle switches its entry off: 23 outside Geopark, 22 while foundpaikatMaara is -1.
    const Painike painikkeet[] = {
        {23, geopark ? &t.ohitapainikekoordinaatit : nullptr},
        {1, &t.kotipainikekoordinaatit},
        {22, t.foundpaikatMaara != -1 ? &Testi::paikkahakupainallusruksikoordinaatit : nullptr},
        {21, &Testi::paikkahakupainalluskoordinaatit},
        {2, &t.kiertoraahauspainikekoordinaatit},
        {3, &t.mittapainikekoordinaatit},
        {4, &t.komppaikpainikekoordinaatit},
        {5, &t.ylakulmapainikekoordinaatit},
        {6, &t.ohjepainikekoordinaatit},
        {7, &t.kielipainikekoordinaatit},
        {8, &t.grafiikkapainikekoordinaatit},
    };
    for (const Painike& p : painikkeet)
      if (p.rect && p.rect->contains(gui)) {
        t.painettupainike = p.numero;
        hooks::merkinTekstiKiinni();
        return true;
      }
    if (geopark && Testi::scrollteksti == 0 && !t.juuripiilotettukategorialista) {
      const engine::GuiRect& r = t.mallivalikkopainikekoordinaatit;
      if (r.contains(gui)) {
        // Three equal parts, side by side in portrait, stacked in landscape.
        const bool pysty = leveys(t) < korkeus(t);
        const float osuus = pysty ? (gui.x - r.x) / r.width : (gui.y - r.y) / r.height;
        // A share of 0.5 gives 1 and so button 10. The cap matters at the far edge, where a share
        // of 1.0 would give 3 and so number 12, which belongs to the Geopark rectangle.
        t.painettupainike = 9 + std::min(2, static_cast<int>(osuus * 3));
        hooks::merkinTekstiKiinni();
        return true;
      }
      if (t.Geoparkpainalluskoordinaatit.contains(gui)) {
        t.painettupainike = 12;
        hooks::merkinTekstiKiinni();
        return true;
      }
    }
  }

  t.touchDelta = 0;
  // Records a possible tap on the map. Release, or any change of position while held, clears the
  // time again; in measuring or compass mode no new one is recorded.
  if (press && !Testi::mittausOnOff && !Testi::kompassiOnOff) {
    t.halutaanpainallusajoAika = n;
    t.halutaanpainallusRuutupiste = m;
  } else if (in.getMouseButtonUp(0) || (in.getMouseButton(0) && !(m == t.halutaanpainallusRuutupiste))) {
    t.halutaanpainallusajoAika = 0;
  }
  return false;
}

}  // namespace view
