/*
 * Connects the place and road tables to the engine: the loader as a scene component, the fields
 * for the inspector, the resets and the view hooks. Registration itself loads nothing. A scene
 * object with a tekstilataus component supplies the text names, and the loading task starts when
 * Hotspotit calls kaynnistaPaikkatiedot. taulukkojenPituudet stands apart and sizes the
 * controller's tables from the scene's settings.
 */
#include "app/places/register_places.hpp"

#include <nlohmann/json.hpp>

#include "app/controller/testi.hpp"
#include "app/places/search_step.hpp"
#include "app/places/register_lookups.hpp"
#include "app/places/tekstilataus.hpp"
#include "app/view/hooks.hpp"
#include "app/status/hotspotit.hpp"
#include "engine/content/registry.hpp"
#include "engine/core/log.hpp"
#include "engine/inspect/inspector.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/object.hpp"

namespace {

namespace ins = engine::inspect;

// The macros turn the field's identifier into its inspector name, so renaming a field renames it
// there as well. Fields of the base classes are listed under "Testi", whose object carries them.
void registerTableFields() {
#define JAETTU(f) ins::exposeStatic("Testi", #f, TestiPaikkataulut::f)
  JAETTU(Koordruud50); JAETTU(Uloimmatkoordinaatit); JAETTU(pohjoisin); JAETTU(itaisin); JAETTU(etelaisin);
  JAETTU(lantisin); JAETTU(tieNimet); JAETTU(tieKoordruud50); JAETTU(tieUloimmatkoordinaatit);
  JAETTU(tiepohjoisin); JAETTU(tieitaisin); JAETTU(tieetelaisin); JAETTU(tielantisin);
  JAETTU(latausvaihe); JAETTU(paikattietladattu);
  JAETTU(aputaulu);
#undef JAETTU
  // The tables themselves are written only by the loader.
#define TAULU(f) ins::exposeMemberReadOnly<Testi, decltype(Testi::f)>("Testi", #f, &Testi::f)
  TAULU(PaikatN); TAULU(PaikatE); TAULU(PaikatNimi); TAULU(PaikatMittakaava); TAULU(PaikatKorkeus);
  TAULU(PaikatTyyppi); TAULU(tiealku); TAULU(tieruudut); TAULU(tiekoordN); TAULU(tiekoordE);
  TAULU(tiekoordTieInd); TAULU(tiekoordTieSisJarj);
#undef TAULU
// The same macro name again, now for the statics of TestiPaikkahaku; the #undef above makes this
// possible.
#define JAETTU(f) ins::exposeStatic("Testi", #f, TestiPaikkahaku::f)
  JAETTU(naytetaankopaikat); JAETTU(tiekoordx); JAETTU(tiekoordz); JAETTU(tiekoordAB);
#undef JAETTU
#define HAKU(f) ins::exposeMember<Testi, decltype(TestiPaikkahaku::f)>("Testi", #f, &TestiPaikkahaku::f)
  HAKU(foundpaikat); HAKU(foundpaikatnimi); HAKU(foundpaikattyyppi); HAKU(ekahaku); HAKU(ekahakuaika);
  HAKU(buttonitsiirretty);
#undef HAKU
#define KENTTA(f) ins::exposeMember<tekstilataus, decltype(tekstilataus::f)>("tekstilataus", #f, &tekstilataus::f)
  KENTTA(m_paikatn); KENTTA(m_paikate); KENTTA(m_paikatnimi); KENTTA(m_paikatmittakaava); KENTTA(m_paikatkorkeus);
  KENTTA(m_paikattyyppi); KENTTA(m_koordruud50); KENTTA(m_uloimmatkoordinaatit); KENTTA(m_tienimet);
  KENTTA(m_tiealku); KENTTA(m_tiekoordN); KENTTA(m_tiekoordE); KENTTA(m_tiekoordTieInd);
  KENTTA(m_tiekoordTieSisJarj); KENTTA(m_tieKoordruud50); KENTTA(m_tieUloimmatkoordinaatit); KENTTA(m_tieruudut);
#undef KENTTA
}

void registerLoader() {
  engine::registerComponentType("tekstilataus", [](engine::Object& o, const nlohmann::json& s, engine::LoadContext&) {
    auto& l = o.add<tekstilataus>();
    // The member's present value is the fallback, so a key absent from the scene leaves the
    // component's default in place.
    auto nimi = [&s](const char* avain, std::string& kentta) {
      kentta = engine::content::getString(s, avain, kentta);
    };
    nimi("m_paikatn", l.m_paikatn); nimi("m_paikate", l.m_paikate); nimi("m_paikatnimi", l.m_paikatnimi);
    nimi("m_paikatmittakaava", l.m_paikatmittakaava); nimi("m_paikatkorkeus", l.m_paikatkorkeus);
    nimi("m_paikattyyppi", l.m_paikattyyppi); nimi("m_koordruud50", l.m_koordruud50);
    nimi("m_uloimmatkoordinaatit", l.m_uloimmatkoordinaatit); nimi("m_tienimet", l.m_tienimet);
    nimi("m_tiealku", l.m_tiealku); nimi("m_tiekoordN", l.m_tiekoordN); nimi("m_tiekoordE", l.m_tiekoordE);
    nimi("m_tiekoordTieInd", l.m_tiekoordTieInd); nimi("m_tiekoordTieSisJarj", l.m_tiekoordTieSisJarj);
    nimi("m_tieKoordruud50", l.m_tieKoordruud50); nimi("m_tieUloimmatkoordinaatit", l.m_tieUloimmatkoordinaatit);
    nimi("m_tieruudut", l.m_tieruudut);
  });
  // The status manager's first geopark pass starts the loader of its own object.
  Hotspotit::kaynnistaPaikkatiedot = [](Hotspotit& h) {
    // The loader is looked for on the Hotspotit object itself; a tekstilataus on another object is
    // not found. Without one the program goes on with a warning and without tables.
    engine::Engine* e = h.engine();
    tekstilataus* l = h.object().get<tekstilataus>();
    if (!e || !l) {
      engine::logWarning("\"" + h.object().name + "\" has no table loader; the place and road tables are not loaded");
      return;
    }
    e->tasks.start(l->lataatekstit(), "lataatekstit");
  };
}

}  // namespace

namespace paikat {

// Without a "taulukkopituudet" object the tables stay as they are. With one, each table is
// resized, and a name it lacks counts as 0: {"PaikatN": 3} gives PaikatN three rows and empties
// the other eleven tables.
void taulukkojenPituudet(Testi& t, const nlohmann::json& asetukset) {
  auto it = asetukset.find("taulukkopituudet");
  if (it == asetukset.end() || !it->is_object()) return;
  auto pituus = [&](const char* nimi, auto& sarake) {
    // A negative length becomes 0 before the cast. Growing adds zero or empty rows, shrinking cuts
    // rows off the end.
    sarake.resize(static_cast<size_t>(std::max(0, engine::content::getInt(*it, nimi, 0))));
  };
  pituus("PaikatN", t.PaikatN); pituus("PaikatE", t.PaikatE); pituus("PaikatNimi", t.PaikatNimi);
  pituus("PaikatMittakaava", t.PaikatMittakaava); pituus("PaikatKorkeus", t.PaikatKorkeus);
  pituus("PaikatTyyppi", t.PaikatTyyppi); pituus("tiealku", t.tiealku); pituus("tieruudut", t.tieruudut);
  pituus("tiekoordN", t.tiekoordN); pituus("tiekoordE", t.tiekoordE); pituus("tiekoordTieInd", t.tiekoordTieInd);
  pituus("tiekoordTieSisJarj", t.tiekoordTieSisJarj);
}

}  // namespace paikat

void registerPlacesComponents() {
  static bool done = false;
  // A second run would hand the reset functions to the engine again.
  if (done) return;
  done = true;
  registerLoader();
  registerTableFields();
  // Statics outlive the scene's objects, so they need a reset of their own when the scene is
  // reset.
  engine::Engine::onSceneReset(&TestiPaikkataulut::reset);
  engine::Engine::onSceneReset(&TestiPaikkahaku::reset);
  view::hooks::paikkahaku = &paikat::paikkahakuSyote;
  registerRoadAndNameLookups();
}
