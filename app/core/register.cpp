/*
 * Makes the controller components buildable from scene data and their fields reachable by name
 * through the inspector. A single entry function runs the steps once per process: component types
 * first, then class-level fields, then instance fields, then the reset hooks, then the
 * registration functions of the other modules. The factories and getters registered here are
 * stored as callbacks, so they run later, when a scene is loaded or a field is looked up. Exposed
 * field names are made from the C++ member names, so renaming a member also renames its key for
 * every scenario that uses it.
 */
#include "app/core/register.hpp"

#include <string>
#include <vector>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/location/register.hpp"
#include "app/measure/register.hpp"
#include "app/places/register_places.hpp"
#include "app/startup/register_startup.hpp"
#include "app/status/register_status.hpp"
#include "app/ui/marker/register.hpp"
#include "app/ui/register.hpp"
#include "app/ui/register.hpp"
#include "app/view/register_view.hpp"
#include "engine/content/registry.hpp"
#include "engine/inspect/inspector.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/ui/scene_fields.hpp"

namespace {

namespace ins = engine::inspect;
using ins::Json;

// Colliders are shown by the names of the objects that carry them.
Json colliderNames(const std::vector<engine::Collider*>& cs) {
  // Starting from an explicit array means an empty vector still gives an empty array, so readers
  // can always treat the result as a list.
  Json a = Json::array();
  // Each pointer is dereferenced without a check, so the vector must hold no null entries. Order
  // and duplicates are kept.
  for (const auto* c : cs) a.push_back(c->object().name);
  return a;
}

// Exposes the class-level fields of Muuttujat. Several names, such as ero_N and wantedkoord, are
// exposed again under "Testi" below; the type name in the first argument keeps the two sets apart.
void registerMuuttujat() {
// The # operator turns the argument into the key, so MUUTTUJAT(E_raja) becomes
// exposeStatic("Muuttujat", "E_raja", Muuttujat::E_raja). Key and variable cannot drift apart.
#define MUUTTUJAT(f) ins::exposeStatic("Muuttujat", #f, Muuttujat::f)
  MUUTTUJAT(asiakas); MUUTTUJAT(NytMalli); MUUTTUJAT(muuttujat_start);
  // Points at a scene object, which a scenario cannot sensibly write as a value, so it skips the
  // macro and is exposed for reading only.
  ins::exposeStaticReadOnly("Muuttujat", "rinnoramuuttuja", Muuttujat::rinnoramuuttuja);
  MUUTTUJAT(center_N); MUUTTUJAT(center_E); MUUTTUJAT(center_n); MUUTTUJAT(center_e);
  MUUTTUJAT(ero_N); MUUTTUJAT(ero_E); MUUTTUJAT(ero_n); MUUTTUJAT(ero_e);
  MUUTTUJAT(metriUkoordPE); MUUTTUJAT(metriUkoordIL); MUUTTUJAT(metriUkoordPysty);
  MUUTTUJAT(vasala_N); MUUTTUJAT(vasala_E); MUUTTUJAT(vasyla_N); MUUTTUJAT(oikala_E);
  MUUTTUJAT(kesala_N); MUUTTUJAT(kesvas_E); MUUTTUJAT(huipun_korkeus); MUUTTUJAT(alin_korkeus);
  MUUTTUJAT(NE_avainluku);
  MUUTTUJAT(N_muutosapuluku1); MUUTTUJAT(E_muutosapuluku1); MUUTTUJAT(N_muutosapuluku2);
  MUUTTUJAT(E_muutosapuluku2); MUUTTUJAT(N_muutosapuluku3); MUUTTUJAT(E_muutosapuluku3);
  MUUTTUJAT(projektiopoikkeus); MUUTTUJAT(E_raja); MUUTTUJAT(E_poikkeama);
  MUUTTUJAT(rinteenkompassilukema); MUUTTUJAT(rinteenkallistuslukema);
  MUUTTUJAT(zoomraja); MUUTTUJAT(lisakoko); MUUTTUJAT(keskipistekerroin);
  MUUTTUJAT(wantedkoord); MUUTTUJAT(viimwantedkoord); MUUTTUJAT(halkepsikoord); MUUTTUJAT(viimkepsikoord);
  MUUTTUJAT(kielivalinta1); MUUTTUJAT(kielivalinta2); MUUTTUJAT(yksityisyys1); MUUTTUJAT(yksityisyys2);
  MUUTTUJAT(logoURL);
  MUUTTUJAT(urlaika); MUUTTUJAT(url); MUUTTUJAT(url1); MUUTTUJAT(url2); MUUTTUJAT(url3); MUUTTUJAT(url4);
  MUUTTUJAT(url5);
  MUUTTUJAT(hissietsi1); MUUTTUJAT(hissietsi2); MUUTTUJAT(hissietsi3); MUUTTUJAT(hissietsi4);
  MUUTTUJAT(hissietsi5); MUUTTUJAT(hissietsi6);
  MUUTTUJAT(etsihissitunniste1); MUUTTUJAT(etsihissitunniste2); MUUTTUJAT(etsihissitunniste3);
  MUUTTUJAT(etsihissitunniste4); MUUTTUJAT(etsihissitunniste5); MUUTTUJAT(etsihissitunniste6);
  MUUTTUJAT(palvelinmuuttujatlukuaika); MUUTTUJAT(geoparkhotspotaika);
#undef MUUTTUJAT
}

// The variables live in TestiJaetut but are listed under "Testi", so a scenario addresses shared
// and per-instance fields through one type name. A name used here must therefore not be reused in
// registerTestiMembers.
void registerTestiShared() {
#define JAETTU(f) ins::exposeStatic("Testi", #f, TestiJaetut::f)
  JAETTU(testi_start); JAETTU(kielivalinta); JAETTU(kielialku); JAETTU(extraalku);
  JAETTU(nayttotiheyskerroin); JAETTU(pinchzoomausnopeus); JAETTU(yetipyorityskerroin);
  JAETTU(yetisormietaisyys); JAETTU(pyorasteraja); JAETTU(pinchpyorasteraja); JAETTU(pyorpikseliraja);
  JAETTU(pyortapahtumaraja); JAETTU(rinteenkompassilukema); JAETTU(rinteenkallistuslukema);
  JAETTU(alunkiertotie); JAETTU(mittausOnOff); JAETTU(kompassiOnOff); JAETTU(hotspotitviivatNakyvissa);
  JAETTU(vihbl); JAETTU(kelbl); JAETTU(orabl); JAETTU(sinbl);
  JAETTU(kategoriaAvusteAika); JAETTU(kategoriailmoitus); JAETTU(koordtiedot); JAETTU(koordtiedot1);
  JAETTU(viimeisinpaikkahaku); JAETTU(paikkahakuloytomaara);
  JAETTU(paikkahakuloydot); JAETTU(paikkahakuloydotGPS); JAETTU(paikkahakuloydotmaara);
  JAETTU(paikkahakuloydotTyyppi); JAETTU(ajettupaikkaanInd); JAETTU(ajettupaikkaanMontako);
  JAETTU(ajettupaikkaanNimi); JAETTU(seuraavapaikka); JAETTU(naytaLahinNimi);
  JAETTU(naytettavantienNro); JAETTU(estoNaytettavantienNro); JAETTU(napsautettutie);
  JAETTU(tieruudutustila); JAETTU(tieruudutusvalmis); JAETTU(naytaTienNimi); JAETTU(naytaTienNimi1);
  JAETTU(tieruudutEmaara); JAETTU(tieruudutNmaara); JAETTU(lahinmittarihotspot);
  JAETTU(viimeisinkeskipiste); JAETTU(apuframerate); JAETTU(liikutettujo); JAETTU(raahVaipyor);
  JAETTU(kameraAjoOmaanSijaintiin); JAETTU(mallimuuttuiPaikkapaivitys);
#undef JAETTU
}

// Registers a field whose value has to be computed or converted before it can be shown. The getter
// is captured by value because the registry calls it long after this function has returned.
void readOnlyMember(const char* field, std::function<Json(const Testi&)> get) {
  // The static_cast is unchecked and holds only because the entry is filed under "Testi", so the
  // component passed in must be one. The trailing empty braces leave the setter unset, which is
  // what makes the field read-only.
  ins::Registry::instance().addMember(
      "Testi", field, {[get](const engine::Component& c) { return get(static_cast<const Testi&>(c)); }, {}});
}

void registerTestiMembers() {
// decltype picks up each field's declared type, so changing that type in the class needs no edit
// here.
#define KENTTA(f) ins::exposeMember<Testi, decltype(Testi::f)>("Testi", #f, &Testi::f)
// Read-only twin of KENTTA, used mainly for references to scene objects and for the start
// rotations.
#define KOHDE(f) ins::exposeMemberReadOnly<Testi, decltype(Testi::f)>("Testi", #f, &Testi::f)
  KENTTA(_vihbl); KENTTA(_kelbl); KENTTA(_orabl); KENTTA(_sinbl);
  KOHDE(buttonit); KOHDE(buttonit_hotspot); KOHDE(rinnoramuuttuja); KOHDE(skimaster); KOHDE(MyCamera);
  KOHDE(teksties); KOHDE(quadykk); KOHDE(quadkakk); KOHDE(quadkolm); KOHDE(quadnelo); KOHDE(alinquad);
  KOHDE(ylinquad); KOHDE(sivuquad1); KOHDE(sivuquad2); KOHDE(quadt);
  // A list of collider pointers has no useful text form of its own, so it goes through
  // colliderNames and appears as object names.
  readOnlyMember("IsomalliColliderjoukko", [](const Testi& t) { return colliderNames(t.IsomalliColliderjoukko); });

  KENTTA(pyor2kerroin); KENTTA(pyor2sormeaSuunta); KENTTA(ylasuunta); KENTTA(ylasuunta1); KENTTA(suuntaapu);
  KENTTA(apualin); KENTTA(apusijaintiy); KENTTA(prevDist); KENTTA(curDist); KENTTA(pinchOrOrientation);
  KENTTA(sormenXalkupaikka); KENTTA(parilliset); KENTTA(saasuurentaa); KENTTA(saasuurentaaAika);
  KENTTA(etsikeskikohta); KENTTA(etsikeskikohtapakko); KENTTA(etsikeskikohtaHotspot); KENTTA(olise);
  KENTTA(alkupyoraytysmaara); KENTTA(kosketusnaytto); KENTTA(raahausOnOff); KENTTA(todellinenraahausOnOff);
  KENTTA(alkuprosentti); KENTTA(tokaprosentti); KENTTA(raahauskerroinoriginal); KENTTA(hidastusajanpituus);
  // Shown as the engine's label for the orientation instead of the raw value.
  readOnlyMember("nayttosuunta", [](const Testi& t) { return Json(engine::orientationLabel(t.nayttosuunta)); });
  KENTTA(raahausvaimennuskerroin); KENTTA(alustakerroinPyoritys);
  KENTTA(alkurinnesijainti); KENTTA(alkukamerasijainti); KOHDE(alkurinnerotaatio); KOHDE(alkukamerarotaatio);
  KENTTA(kameraetaisyysalussa); KENTTA(hiusristikkoetaisyysapu);

  KENTTA(viivamaara); KENTTA(mittaviivaleveys); KENTTA(metriUkoordPE); KENTTA(metriUkoordIL);
  KENTTA(metriUkoordPysty); KOHDE(mittausviiva1); KENTTA(mittauspaivityslennosta); KENTTA(mallinakyvyysmuutos);

  KENTTA(naytNimetMaara); KENTTA(naytNimet); KENTTA(naytNimetAika); KENTTA(naytNimetPaikka);
  KENTTA(naytNimetTyyppi); KENTTA(nimivahvistusaika); KENTTA(nimihaivennysaika); KENTTA(nimialkualpha);
  KENTTA(nimiloppualpha); KENTTA(koordkopio); KENTTA(hakuehto); KENTTA(nimipaikka);
  KENTTA(viivaNaytettavantienNro); KENTTA(apuvertexmaara); KENTTA(tieviivaleveys); KOHDE(tieviiva);
  KENTTA(isommatPaikatRajaEtaisyys); KENTTA(paikatpoisEtaisyys);

  KENTTA(ero_N); KENTTA(ero_E); KENTTA(ero_n); KENTTA(ero_e); KENTTA(kerroin_n); KENTTA(kerroin_e);
  KENTTA(wantedkoord); KENTTA(halkepsikoord); KENTTA(viimwantedkoord); KENTTA(viimkepsikoord);
  KENTTA(halkepsikoordkaveri); KENTTA(viimkepsikoordkaveri); KENTTA(GPSsijainti); KENTTA(paikannusVaistuuri);
  KENTTA(mallivaihtunut); KOHDE(pallo); KOHDE(apupallo); KOHDE(pallokaveri); KOHDE(apupallokaveri);
  KOHDE(pallokulmat);

  KENTTA(logopainallusAika); KENTTA(rinnora3DpainallusAika); KENTTA(Selkologolisays); KENTTA(ylosalasnappain);
  KENTTA(asetusvierityslimitti); KENTTA(extrapainikkeetnakyvissa); KENTTA(keltaviiveaika);
#undef KENTTA
#undef KOHDE
}

// Binds the type names used in scene files to factories. Each factory adds the component to the
// object being loaded and then copies in the settings that the scene supplies.
void registerTypes() {
  // The scene's settings for this component are ignored: the JSON parameter is left unnamed and
  // only the component is added.
  engine::registerComponentType("Muuttujat", [](engine::Object& o, const nlohmann::json&, engine::LoadContext&) {
    o.add<Muuttujat>();
  });
  engine::registerComponentType("Testi", [](engine::Object& o, const nlohmann::json& s, engine::LoadContext&) {
    auto& t = o.add<Testi>();
    // A missing key gives an empty text, so these four fields are always overwritten, whatever
    // their construction defaults.
    t._vihbl = engine::content::getString(s, "_vihbl", "");
    t._kelbl = engine::content::getString(s, "_kelbl", "");
    t._orabl = engine::content::getString(s, "_orabl", "");
    t._sinbl = engine::content::getString(s, "_sinbl", "");
    // Passing the current value as the fallback keeps the construction default when the scene
    // omits the key. With a default of 5 and no key, the field stays 5.
    t.kameraetaisyysalussa = engine::content::getFloat(s, "kameraetaisyysalussa", t.kameraetaisyysalussa);
    // The UI and places modules read their own settings from the same JSON. They need the
    // component to exist already, so they follow the add.
    ui::lueAsetukset(t, s);
    paikat::taulukkojenPituudet(t, s);
  });
}

}  // namespace

void registerAppComponents() {
  // The flag is set before any work starts, so a nested call made during registration also returns
  // at once. Without it a second call would repeat every registration and add the reset hooks
  // again.
  static bool done = false;
  if (done) return;
  done = true;
  // The edition scenes carry retained-UI panels.
  engine::registerUiComponents();
  registerTypes();
  registerMuuttujat();
  registerTestiShared();
  registerTestiMembers();
  // Class-level fields outlive a scene. Without these two hooks, values left by one scene would
  // leak into the next.
  engine::Engine::onSceneReset(&Muuttujat::reset);
  engine::Engine::onSceneReset(&TestiJaetut::reset);
  view::registerView();
  ui::registerUi();
  registerMeasureFields();
  registerStatusComponents();
  registerMarkerComponents();
  registerStartupComponents();
  // Adds more "Testi" instance fields, those of the position fix and marker placement, to the ones
  // exposed above.
  registerLocation();
  registerPlacesComponents();
}
