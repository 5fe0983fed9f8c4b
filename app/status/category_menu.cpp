// The category menu in the frame step: the panels follow the open list, the geopark's
// markers follow the categories switched on, and a press on the bar toggles a category or
// opens and closes its list.
#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/status/category_menu.hpp"
#include "app/status/hotspotit.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/components.hpp"

namespace kategoria {

namespace {

constexpr int kVasenEka = 13, kOikeaEka = 17;

bool painallus(const engine::Input& in) {
  return in.getMouseButtonDown(0) || (in.touchCount() > 0 && in.getTouch(0).phase == engine::TouchPhase::Began);
}

void kanvas(engine::Scene& s, engine::FoundObject& kohde, bool paalla) {
  if (engine::Object* o = kohde.in(s))
    if (auto* c = o->get<engine::Canvas>()) c->enabled = paalla;
}

void paneelit(Testi& t) {
  // Only the panel shown is on: a text panel opened over a list must not leave both hit.
  engine::Scene& s = *t.object().scene();
  kanvas(s, t.listakanvas, Testi::scrollteksti == 1);
  kanvas(s, t.tekstikanvas, Testi::scrollteksti == 2);
}

void merkkienNakyvyys(Testi& t) {
  const bool luettu = t.nakyvyysLukukesken && !Hotspotit::lukukesken;
  t.nakyvyysLukukesken = Hotspotit::lukukesken;
  if (!luettu && t.nakyvyysKategoriat == Testi::valittukategoria && t.nakyvyysMerkit == Hotspotit::hotspotmaara)
    return;
  t.nakyvyysKategoriat = Testi::valittukategoria;
  t.nakyvyysMerkit = Hotspotit::hotspotmaara;
  engine::Scene& s = *t.object().scene();
  for (int i = 1; i <= Hotspotit::hotspotmaara; ++i) {
    engine::Object* o = s.find("spritekoe" + std::to_string(i));
    if (!o) continue;
    const bool nakyy = (kategorianBitti(Hotspotit::merkki(i).kategoria) & Testi::valittukategoria) != 0;
    if (auto* sr = o->get<engine::SpriteRenderer>()) sr->enabled = nakyy;
    if (auto* c = o->get<engine::SphereCollider>()) c->enabled = nakyy;
  }
}

bool avaaLista(Testi& t, int c, float nyt) {
  Testi::kategoriaAvuste = 0;
  Testi::kategoriaAvusteAika = 0;
  Testi::KategoriaVaiPaikkahaku = 1;
  Asetakategorialistapainikkeet(t, c);
  t.kategorialistaesiinaika = nyt;
  engine::Scene& s = *t.object().scene();
  if (engine::Object* p = s.find("3DPanel"))
    if (auto* sv = p->get<engine::ScrollView>()) sv->verticalNormalizedPosition = 1;
  Testi::scrollteksti = 1;
  t.scrolltekstiMille = c;
  paneelit(t);
  return true;
}

}  // namespace

void kanvasit(Testi& t) {
  paneelit(t);
  if (Muuttujat::asiakas == "Geopark") merkkienNakyvyys(t);
}

bool valikkopainallus(Testi& t) {
  engine::Engine& e = *t.engine();
  int painike = 0;
  if (Testi::kategoriaalku == 2) {
    painike = kVasenEka;  // the lists are ready: category 1 comes on by itself, once
    Testi::kategoriaalku = 3;
  } else if (painallus(e.input) && !Testi::ohjenakyvissa && t.MyCamera) {
    const engine::Vec3 m = e.input.mousePosition();
    const float H = static_cast<float>(t.MyCamera->get<engine::Camera>()->pixelHeight);
    painike = valikonPainike(Testi::Kategoriapainalluskoordinaatit, {m.x, H - m.y});
  }
  if (painike == 0) return false;
  t.painettupainike = painike;
  const float nyt = e.clock.realtimeSinceStartup();
  const bool selko = Muuttujat::asiakas == "Selko";

  if (painike < kOikeaEka) {
    const int rivi = painike - kVasenEka, bitti = 1 << rivi;
    if (selko && rivi >= 2) {
      e.device.openUrl(rivi == 2 ? kSelkoUutiset : kSelkoTapahtumat);
    } else if (Testi::valittukategoria & bitti) {
      Testi::valittukategoria &= ~bitti;
    } else {
      Testi::valittukategoria |= bitti;
      Testi::kategoriaAvuste = rivi + 1;
      Testi::kategoriaAvusteAika = nyt;
    }
    if (Muuttujat::asiakas == "Geopark") merkkienNakyvyys(t);
    if (Testi::scrollteksti == 1) Testi::scrollteksti = 0;
    return true;
  }

  const int rivi = painike - kOikeaEka, c = rivi + 1;
  // The same category's list, open when the frame began, closes instead (a second tap).
  const bool omaAuki = t.scrolltekstiMuutettuFramessa == 1 && Testi::KategoriaVaiPaikkahaku == 1 && t.scrolltekstiMille == c;
  const bool avataan = (!selko || rivi < 2) && (Testi::valittukategoria & (1 << rivi)) != 0 && !omaAuki;
  if (avataan) return avaaLista(t, c, nyt);
  Testi::scrollteksti = 0;
  t.painettupainike = 0;
  return false;
}

}  // namespace kategoria
