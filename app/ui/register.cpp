/*
 * Connects the menu to the controller: it installs the GUI pass and the settings bar's frame steps
 * as function pointers, exposes the menu's fields to the inspector and hooks up their class-level
 * reset. One table of image fields serves both the inspector and lueAsetukset(), which applies a
 * scene's overrides to one controller. A new image field therefore needs a single entry there to
 * become both visible and overridable.
 */
#include "app/ui/register.hpp"

#include <nlohmann/json.hpp>

#include "app/controller/testi.hpp"
#include "app/ui/menu.hpp"
#include "app/view/hooks.hpp"
#include "engine/content/registry.hpp"
#include "engine/inspect/inspector.hpp"
#include "engine/runtime/engine.hpp"

namespace ui {

namespace {

namespace ins = engine::inspect;

// Pairs a settings key with a pointer to member, so one loop can reach the same field in whichever
// controller it is given.
struct Kuva {
  const char* nimi;
  std::string TestiValikkoKentat::*kentta;
};

#define KUVA(f) Kuva{#f, &TestiValikkoKentat::f}
const Kuva kKuvat[] = {
    KUVA(tekstuuri_koti), KUVA(tekstuuri_koti_or), KUVA(tekstuuri_koti_ke), KUVA(tekstuuri_kierto),
    KUVA(tekstuuri_kierto_or), KUVA(tekstuuri_kierto_ke), KUVA(tekstuuri_raahaus), KUVA(tekstuuri_raahaus_or),
    KUVA(tekstuuri_raahaus_ke), KUVA(tekstuuri_mittaus), KUVA(tekstuuri_mittaus_or), KUVA(tekstuuri_mittaus_ke),
    KUVA(tekstuuri_monimittaus), KUVA(tekstuuri_monimittaus_or), KUVA(tekstuuri_monimittaus_ke),
    KUVA(tekstuuri_paikannus), KUVA(tekstuuri_paikannus_or), KUVA(tekstuuri_paikannus_ke), KUVA(tekstuuri_paikkomp),
    KUVA(tekstuuri_paikkomp_or), KUVA(tekstuuri_paikkomp_ke), KUVA(tekstuuri_hiusristikko),
    KUVA(tekstuuri_hiusristikko_or), KUVA(tekstuuri_hiusristikkoTormays), KUVA(tekstuuri_logo),
    KUVA(tekstuuri_rinnora3D), KUVA(tekstuuri_ohje), KUVA(tekstuuri_symbgrafOn), KUVA(tekstuuri_symbgrafOff),
    KUVA(tekstuuri_asetukset), KUVA(tekstuuri_asetuksetYlanuoli), KUVA(tekstuuri_kielivalinta_fi),
    KUVA(tekstuuri_kielivalinta_en), KUVA(mt_rinnesymbolitausta), KUVA(mt_rinnesymbolitaustaEn),
    KUVA(mt_tekijatiedot), KUVA(mt_tausta), KUVA(mt_boxtausta), KUVA(mt_buttontausta), KUVA(mt_kielitausta),
    KUVA(mt_tyhja), KUVA(tekstuuri_mallivalikko), KUVA(tekstuuri_mallivalikko_pysty),
    KUVA(tekstuuri_virvajokimallipainike), KUVA(tekstuuri_ruvaskamallipainike),
    KUVA(tekstuuri_selussaarimallipainike), KUVA(tekstuuri_virvajokimallipainike_pysty),
    KUVA(tekstuuri_ruvaskamallipainike_pysty), KUVA(tekstuuri_selussaarimallipainike_pysty),
    KUVA(tekstuuri_geopark), KUVA(tekstuuri_virvaj_orv), KUVA(tekstuuri_ruvaska_orv), KUVA(tekstuuri_selus_orv),
};
#undef KUVA

void kentat() {
  // The member pointer belongs to the base TestiValikkoKentat; the explicit template arguments let
  // it convert to one of Testi.
  for (const Kuva& k : kKuvat) ins::exposeMember<Testi, std::string>("Testi", k.nimi, k.kentta);
#define KENTTA(f) ins::exposeMember<Testi, decltype(TestiValikkoKentat::f)>("Testi", #f, &TestiValikkoKentat::f)
#define JAETTU(f) ins::exposeStatic("Testi", #f, TestiValikkoKentat::f)
  KENTTA(painetut); KENTTA(sulku); KENTTA(nappaimistonKentta);
  KENTTA(malliajovaihe);
  JAETTU(kaytylatausrutiini); JAETTU(ohitetaanpaikkatiedata);
#undef KENTTA
#undef JAETTU
  // Has a getter only, so the rectangle can be read but not set.
  ins::Registry::instance().addStatic("Testi", "apuasetuksetpainikekoordinaatit", {[] {
    const engine::GuiRect& r = TestiValikkoKentat::apuasetuksetpainikekoordinaatit;
    return ins::Json::array({r.x, r.y, r.width, r.height});
  }, {}});
}

}  // namespace

void lueAsetukset(Testi& t, const nlohmann::json& asetukset) {
  // The current name is the fallback, so settings holding just "tekstuuri_koti" change that image
  // and leave the others as they were.
  for (const Kuva& k : kKuvat) t.*k.kentta = engine::content::getString(asetukset, k.nimi, t.*k.kentta);
  t.sulku = engine::content::getBool(asetukset, "sulku", t.sulku);
}

void registerUi() {
  static bool done = false;
  if (done) return;
  // Set before the work, so a later call returns at once and the reset is hooked up a single time.
  done = true;
  Testi::guiPass = &guiPass;
  view::hooks::valikkoosat.asetusLiuku = &asetuspaneelinLiuku;
  view::hooks::valikkoosat.asetusPainike = &asetuspainike;
  kentat();
  // Restores the three class-level fields only; per-controller ones such as painetut start from
  // their initialisers in a new object.
  engine::Engine::onSceneReset(&TestiValikkoKentat::reset);
}

}  // namespace ui
