// The language: the dialog of the first start and the flag button that swaps Finnish and
// English later. Every choice is stored as "kieli" and re-labels markers and lists.
#include <algorithm>
#include <cmath>

#include "app/controller/testi.hpp"
#include "app/status/category_menu.hpp"
#include "app/status/hotspotit.hpp"
#include "app/ui/menu.hpp"
#include "app/ui/texts.hpp"
#include "engine/gui/gui.hpp"
#include "engine/scene/object.hpp"
#include "engine/runtime/engine.hpp"

namespace ui {

namespace {

constexpr int kKieliPainike = 7;

void tallenna(Valikko& v) { v.e.settings.setInt("kieli", Testi::kielivalinta); }

}  // namespace

int vaihdettuKieli(int kielivalinta) { return kielivalinta == 2 ? 1 : 2; }

bool kielidialogiAuki(bool geopark) {
  return !(geopark && Testi::kaytylatausrutiini != 1) && Testi::kielivalinta == 0 && !Testi::kielialku;
}

bool kielidialogi(Valikko& v) {
  if (!kielidialogiAuki(v.geopark)) return false;
  Testi& t = v.t;
  const float W2 = v.a.W / 2.f, H2 = v.a.H / 2.f;
  v.gui.box({W2 - 250, H2 - 100, 500, 200}, teksti::kKieliOtsikko, &t.tyylit.kielidialogi);
  int valinta = 0;
  if (v.gui.button({W2 - 150, H2 + 30, 100, 50}, teksti::kSuomi, &t.tyylit.kielinappi)) valinta = 1;
  if (v.gui.button({W2 + 50, H2 + 30, 100, 50}, teksti::kEnglish, &t.tyylit.kielinappi)) valinta = 2;
  if (valinta != 0) {
    Testi::kielivalinta = valinta;
    tallenna(v);
    Hotspotit::hotspotkielivaihto();
    if (v.geopark) Hotspotit::hotspotPaivAika = v.nyt;
  }
  return true;
}

void kielipainike(Valikko& v) {
  Testi& t = v.t;
  const Asettelu& a = v.a;
  const float yla = a.S.y - a.h;
  engine::GuiRect r;
  if (v.geopark)
    r = {a.S.x + a.S.width - v.px(145),
         std::min(yla + v.px(40), yla + v.px(20) - a.L.height + std::fabs(t.asetusvieritysvaihe) / a.k), v.px(56),
         v.px(42)};
  else
    r = {a.S.x + a.S.width - v.px(v.selko ? 255 : 263), yla + v.px(18), v.px(40), v.px(40)};
  t.kielipainikekoordinaatit = r;
  v.gui.imageButton(r, Testi::kielivalinta < 2 ? t.tekstuuri_kielivalinta_fi : t.tekstuuri_kielivalinta_en,
                    &t.tyylit.kuva);
  if (t.painettupainike != kKieliPainike) return;
  t.painettupainike = 0;
  Testi::kielivalinta = vaihdettuKieli(Testi::kielivalinta);
  tallenna(v);
  if (Testi::valittukategoria > 0) {
    Hotspotit::vainKategoriaListat = true;
    // A cycle under way reads the flag itself; a second one at the same time would race it.
    if (!Hotspotit::lukukesken && t.teksties)
      if (auto* h = t.teksties->get<Hotspotit>()) v.e.tasks.start(h->paivitaHotspotit(), "paivitaHotspotit");
    if (t.scrolltekstiMille > 0) {
      Testi::KategoriaVaiPaikkahaku = 1;
      kategoria::Asetakategorialistapainikkeet(t, t.scrolltekstiMille);
    }
  }
  Hotspotit::hotspotkielivaihto();
}

}  // namespace ui
