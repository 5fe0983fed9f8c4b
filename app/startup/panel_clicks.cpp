/*
 * Routes clicks and keeps two panels in place, steered by the static Testi::scrollteksti: 1 while
 * the result list is open, 2 while the hotspot text is, 0 after a closing click. awake attaches
 * the click handlers; update runs each frame and returns early unless its panel's value is set.
 * Placement goes from asetaPaikka through paneelinPaikka, which computes the rectangle, to siirra,
 * which applies it and carries the descendants along.
 */
#include "app/startup/panel_clicks.hpp"

#include "app/controller/testi.hpp"
#include "app/places/search_step.hpp"
#include "app/status/category_menu.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene.hpp"

namespace paneeli {

// R counts y downwards, so its lower edge is flipped with H. With H = 1920, d = 2 and R from y 0
// with height 200, the panel runs from 40 up to 1720, a height of 1680. d must not be 0.
engine::ScreenRect paneelinPaikka(const engine::ScreenRect& nyt, const engine::GuiRect& R, float H, float d) {
  const float ala = 80 / d;
  const float yla = H - (R.y + R.height);
  return {nyt.x, ala, nyt.width, yla - ala};
}

namespace {

// Goes through the whole subtree; a child without a UiRect is not moved itself, but its own
// children still are.
void siirraAlla(engine::Object& o, float dy) {
  for (engine::Object* c : o.children()) {
    if (auto* r = c->get<engine::UiRect>()) r->rect.y += dy;
    siirraAlla(*c, dy);
  }
}

}  // namespace

void siirra(engine::Object& panel, const engine::ScreenRect& paikka) {
  auto* r = panel.get<engine::UiRect>();
  if (!r || r->rect == paikka) return;
  // Compares top edges, not y: if y stays 40 and the height grows from 1000 to 1200, the contents
  // rise by 200.
  const float dy = (paikka.y + paikka.height) - (r->rect.y + r->rect.height);
  r->rect = paikka;
  if (dy != 0) siirraAlla(panel, dy);
}

}  // namespace paneeli

namespace {

Testi* paaohjain(const engine::Object& o) {
  engine::Object* juuri = o.scene() ? o.scene()->find("Vaarorinne") : nullptr;
  return juuri ? juuri->get<Testi>() : nullptr;
}

void asetaPaikka(engine::Behaviour& b, const engine::GuiRect& R) {
  engine::Engine* e = b.engine();
  if (!e) return;
  const float H = static_cast<float>(e->device.profile.height);
  auto* r = b.object().get<engine::UiRect>();
  if (!r) return;
  paneeli::siirra(b.object(), paneeli::paneelinPaikka(r->rect, R, H, Testi::nayttotiheyskerroin));
}

// Appends to the button's handlers, leaving those already there in place.
void kuunteleKlikkausta(engine::Object& o, std::function<void()> f) {
  if (auto* b = o.get<engine::UiButton>()) b->onClick.push_back(std::move(f));
  else engine::logWarning(o.name + ": no button to take clicks");
}

}  // namespace

void testclick::awake() {
  kuunteleKlikkausta(object(), [this] {
    Testi* t = paaohjain(object());
    if (!t) return;
    paikat::napsautettuButton(*t, object().name);
  });
}

void testclick::update() {
  // The name test matters because the list buttons carry this class too and must not be resized as
  // panels.
  if (object().name != "3DPanel" || Testi::scrollteksti != 1) return;
  asetaPaikka(*this, Testi::KategoriaVaiPaikkahaku == 1 ? Testi::Kategoriapainalluskoordinaatit
                                                         : Testi::logopainalluskoordinaatit);
  if (apulaskuri == 1) {
    const auto* r = object().get<engine::UiRect>();
    engine::Engine* e = engine();
    if (r && e)
      engine::logDebug("3DPanel offsetMin (" + std::to_string(r->rect.x) + ", " + std::to_string(r->rect.y) +
                       ") offsetMax (" + std::to_string(r->rect.x + r->rect.width - e->device.profile.width) + ", " +
                       std::to_string(r->rect.y + r->rect.height - e->device.profile.height) + ")");
  }
}

void testclick1::awake() {
  // The lookup comes before the name test, so it also runs on the panel, which takes no click
  // handler.
  tekstit = tekstitNimi.empty() ? &object() : object().scene()->find(tekstitNimi);
  if (object().name != "3DtekstiText") return;
  kuunteleKlikkausta(object(), [] { Testi::scrollteksti = 0; });
}

void testclick1::update() {
  if (Testi::scrollteksti != 2) return;
  if (object().name == "3DtekstiText") {
    if (auto* t = tekstit ? tekstit->get<engine::UiText>() : nullptr) t->text = Testi::hotspotseliteOffline;
  } else if (object().name == "3DtekstiPanel") {
    asetaPaikka(*this, Testi::logopainalluskoordinaatit);
  }
}
