// Registration of the view: the controller's frame step and GUI pass, the inspector names
// of the view's fields, and the per-scene reset of its class-level fields.
#include "app/view/register_view.hpp"

#include "app/controller/testi.hpp"
#include "app/view/view.hpp"
#include "engine/inspect/inspector.hpp"
#include "engine/runtime/engine.hpp"

namespace view {

namespace {

namespace ins = engine::inspect;
using ins::Json;

// Rectangles travel as [x, y, width, height]; rectFromJson expects the same order.
Json rectJson(const engine::GuiRect& r) { return Json::array({r.x, r.y, r.width, r.height}); }
void rectFromJson(const Json& j, engine::GuiRect& r) {
  // A wrong shape throws before r is touched. An element that is not a number also throws while
  // the new value is being built, so a failed write leaves the old rectangle whole.
  if (!j.is_array() || j.size() != 4) throw std::runtime_error("expected [x, y, width, height]");
  r = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

// Registers a rectangle held by each controller. The lambdas keep only the member pointer and
// receive the component on every access, so one registration serves all instances. The cast to
// Testi is unchecked and relies on the registry passing a component of the type named here.
void memberRect(const char* name, engine::GuiRect TestiViewFields::*ptr) {
  ins::Registry::instance().addMember(
      "Testi", name,
      {[ptr](const engine::Component& c) { return rectJson(static_cast<const Testi&>(c).*ptr); },
       [ptr](engine::Component& c, const Json& j) { rectFromJson(j, static_cast<Testi&>(c).*ptr); }});
}

// The lambdas hold a reference to r, so r must live as long as the registry entry. Pass
// class-level fields, as JAETTUSUORAKULMIO does, and not a local or a field of one controller.
void staticRect(const char* name, engine::GuiRect& r) {
  ins::Registry::instance().addStatic("Testi", name,
                                      {[&r] { return rectJson(r); }, [&r](const Json& j) { rectFromJson(j, r); }});
}

// Same scheme as memberRect for values that ins::toJson and ins::fromJson can convert; a field
// type without such a conversion fails at compile time.
template <class T>
void member(const char* name, T TestiViewFields::*ptr) {
  ins::Registry::instance().addMember(
      "Testi", name,
      {[ptr](const engine::Component& c) { return ins::toJson(static_cast<const Testi&>(c).*ptr); },
       [ptr](engine::Component& c, const Json& j) { ins::fromJson(j, static_cast<Testi&>(c).*ptr); }});
}

// The writer is left empty, so the inspector can show the value but is given no way to set it.
template <class T>
void memberReadOnly(const char* name, T TestiViewFields::*ptr) {
  ins::Registry::instance().addMember(
      "Testi", name, {[ptr](const engine::Component& c) { return ins::toJson(static_cast<const Testi&>(c).*ptr); }, {}});
}

// Each line below binds a field to its inspector name. A field left out still works in the view
// but cannot be reached by name.
void fields() {
// The macros make the name from the field itself, so the two cannot drift apart: a misspelt field
// does not compile, and renaming a field also changes the name that inspector users must send.
#define KENTTA(f) member(#f, &TestiViewFields::f)
#define LUKU(f) memberReadOnly(#f, &TestiViewFields::f)
// For class-level fields: the variable itself is handed over, since there is no instance to look
// it up in.
#define JAETTU(f) ins::exposeStatic("Testi", #f, TestiViewFields::f)
#define SUORAKULMIO(f) memberRect(#f, &TestiViewFields::f)
#define JAETTUSUORAKULMIO(f) staticRect(#f, TestiViewFields::f)
  // Readable and writable fields of one controller. A write goes straight into the live state,
  // past the checks of the press and gesture code: setting painettupainike to 1 leaves the same
  // number there as a press on the home rectangle.
  KENTTA(monimittaus); KENTTA(paikannusOnOff); KENTTA(paikannusajoOnOff); KENTTA(scrolltekstiMuutettuFramessa);
  KENTTA(painettupainike); KENTTA(napsautettuGUIpainike); KENTTA(ohjesivu); KENTTA(edellRinnePos);
  KENTTA(edellCamPos); KENTTA(apuframereferencetime); KENTTA(framelaskuri); KENTTA(etaisyyssuhde);
  KENTTA(naytakeskikohtaAika); KENTTA(etsikeskikohtaPallo); KENTTA(etsikeskikohtapakkoEinayttoa);
  KENTTA(buttonajo); KENTTA(skimasterpalautusapu); KENTTA(pyorkeskipistealasoffset);
  KENTTA(originalsadetyspistePos); KENTTA(pyorityskeskipisteSadetettyKerran); KENTTA(foundpaikatMaara);
  KENTTA(juuripiilotettukategorialista); KENTTA(kategorialistaesiinaika); KENTTA(asetusvieritysvaihe);
  KENTTA(kompassitilavalittuAika); KENTTA(tuotesivuURL); KENTTA(halutaanpainallusajoAika);
  KENTTA(halutaanpainallusRuutupiste); KENTTA(raahausXYalku); KENTTA(raahausXYframe); KENTTA(apusyvyys);
  KENTTA(apueroMalli); KENTTA(apueroMalli1); KENTTA(kosketusmaara); KENTTA(uusisormialkupiste);
  KENTTA(pakkouusisormialkupiste); KENTTA(raahauskerroin); KENTTA(pyorityskerroin); KENTTA(pyorityskerroin1);
  KENTTA(hidastusaikaloppu); KENTTA(kallistushidastusaikaloppu); KENTTA(aiempihiirenXsijainti);
  KENTTA(aiempihiirenXsuunta); KENTTA(vaakaliike); KENTTA(muistimousePositionx); KENTTA(muistimousePositiony);
  KENTTA(asteluku1); KENTTA(asteluku2); KENTTA(asteluku3); KENTTA(pyor2sormEiRaahEiPinch);
  KENTTA(kaksisormikaanto); KENTTA(kahdensormenkallistusFrame); KENTTA(kahdensormenkallistusPaalla);
  KENTTA(kahdensormenkallistuskytkin); KENTTA(kahdensormenframeLaskuri);
  KENTTA(kahdensormenkallistuslukitusLaskuri); KENTTA(toivrot2sormea); KENTTA(toivrot2sormeaAika);
  KENTTA(pyorloppuun); KENTTA(kahdensormenpyoritysMatkapuskuri); KENTTA(siirtymaFrame);
  KENTTA(edellinenSormimaara); KENTTA(tamanSormimaara); KENTTA(touchDelta); KENTTA(raahausvaimennusaika);
  KENTTA(raahausvaimennusDeltaPos); KENTTA(raahausvaimennusviimeisinXY); KENTTA(pinchvaimennusDelta);
  KENTTA(selainzoomAika); KENTTA(selainzoomSuunta); KENTTA(rullazoomuusi); KENTTA(hiiriraahausvaimennusaika);
  KENTTA(liukuKaytetty); KENTTA(rotationX); KENTTA(rotationY); KENTTA(rotvaimennusaika);
  KENTTA(rotvaimennushiirix); KENTTA(rotvaimennushiiriy); KENTTA(onkohiirtaliikutettu); KENTTA(kallistussumma);
  KENTTA(pyorityssumma); KENTTA(rottrue); KENTTA(apupyorityksenmaara); KENTTA(kaantoFrame);
  // The snapshot positions and readings can be written, while the matching rotations are listed as
  // read-only further down. A pose changed through the inspector therefore mixes new positions
  // with the old rotations.
  KENTTA(kaantoMaara); KENTTA(pohjaestoapu); KENTTA(apuskimastersijaintiennenpyoritysta);
  KENTTA(rinnekallistusapumuisti); KENTTA(palautaKamSij); KENTTA(palautaRinSij); KENTTA(palautakompassilukema);
  KENTTA(palautakallistuslukema); KENTTA(palautetaan); KENTTA(sadetaViiveella); KENTTA(kotipainikeaika);
  KENTTA(kompassiOnOffedellinen); KENTTA(kompassikalibrointiIlmoitettu); KENTTA(eiKompassiaIlmoitettu);
  KENTTA(paikannusajoLoppuaika); KENTTA(malliajo); KENTTA(halutaanpainallusajo); KENTTA(halutaanpainallusajo1);
  KENTTA(haluttuajokohde); KENTTA(hakuapupaikka); KENTTA(pidetaanpalloetaisyys); KENTTA(orvantoAjoetaisyys);
  KENTTA(paikannusAjoDeltaAjat); KENTTA(paikAjoCurrPosi); KENTTA(paikannusajoPalloAlkuSijainti);
  KENTTA(paikannusAjoAlkuaika); KENTTA(extrakohdistus); KENTTA(keltAlapainike); KENTTA(keltAlapainikeAika);
  KENTTA(kohdistusPainettu); KENTTA(apukameranentinenpaikkaLocal); KENTTA(apukamerannykyinenpaikkaLocal);
  KENTTA(apukameranentinenpaikkaWorld); KENTTA(apukamerannykyinenpaikkaWorld); KENTTA(apuLapirinteenkohta);
  KENTTA(rinneosumatarkistusalkusijainti);
  // Shown but not settable: object references such as the quads that tarvPalauta sorts by depth,
  // and the saved rotations.
  LUKU(buttonajohotspot); LUKU(lahinquad1); LUKU(lahinquad2); LUKU(lahinquad3); LUKU(lahinquad4);
  LUKU(edellRinneRot); LUKU(originalsadetyspisteRot); LUKU(apurinnerotaatioennenpyoritysta);
  LUKU(apuskimasterrotaatioennenpyoritysta); LUKU(palautaKamRot); LUKU(palautaRinRot);
  // One value shared by every controller, so a write here is not tied to the component being
  // inspected.
  JAETTU(ohjenakyvissa); JAETTU(scrollteksti); JAETTU(liikutettuframessa); JAETTU(liikutettuframessaviimeksi);
  JAETTU(tieviivaAika); JAETTU(kategoriaalku); JAETTU(pinchvaimennusaika); JAETTU(alunkiertotieAika);
  JAETTU(kaukokamerapaikka);
  // Button rectangles in GUI coordinates with y counted from the top, the form painallusReititys
  // compares presses with. Moving one through the inspector moves the area that reacts to a press.
  SUORAKULMIO(ohitapainikekoordinaatit); SUORAKULMIO(kotipainikekoordinaatit);
  SUORAKULMIO(kiertoraahauspainikekoordinaatit); SUORAKULMIO(mittapainikekoordinaatit);
  SUORAKULMIO(komppaikpainikekoordinaatit); SUORAKULMIO(ylakulmapainikekoordinaatit);
  SUORAKULMIO(ohjepainikekoordinaatit); SUORAKULMIO(kielipainikekoordinaatit);
  SUORAKULMIO(grafiikkapainikekoordinaatit); SUORAKULMIO(mallivalikkopainikekoordinaatit);
  SUORAKULMIO(Geoparkpainalluskoordinaatit); SUORAKULMIO(okpainikekoordinaatit);
  SUORAKULMIO(symbolipainikekoordinaatit); SUORAKULMIO(yksityisyyspainikekoordinaatit);
  SUORAKULMIO(ilmoituskoordinaatit); SUORAKULMIO(rinnora3Dpainalluskoordinaatit);
  // The shared rectangles need the macro that binds a variable, because a member pointer cannot
  // refer to a static field.
  JAETTUSUORAKULMIO(paikkahakupainallusruksikoordinaatit); JAETTUSUORAKULMIO(paikkahakupainalluskoordinaatit);
  JAETTUSUORAKULMIO(Kategoriapainalluskoordinaatit); JAETTUSUORAKULMIO(asetuksetpainikekoordinaatit);
  JAETTUSUORAKULMIO(logopainalluskoordinaatit);
#undef KENTTA
#undef LUKU
#undef JAETTU
#undef SUORAKULMIO
#undef JAETTUSUORAKULMIO
  // Written out by hand because the field is a struct with a hit flag. Without a hit the reader
  // returns null instead of a leftover point, so a reader can tell "nothing hit" from a hit at the
  // origin. There is no writer.
  ins::Registry::instance().addStatic("Testi", "hitsadetys", {[] {
    const KeskipisteOsuma& o = TestiViewFields::hitsadetys;
    return o.osui ? ins::toJson(o.point) : Json(nullptr);
  }, {}});
}

}  // namespace

// Safe to call repeatedly: later calls return at once, so the names and the scene reset are
// registered a single time. The flag is set before the work, so a call that throws halfway is not
// repeated.
void registerView() {
  static bool done = false;
  if (done) return;
  done = true;
  // The controller reaches the view through this pointer, which keeps it from having to name the
  // view's function itself.
  Testi::frameStep = &frameStep;
  fields();
  // Class-level fields outlive the controller of a scene, so their reset is tied to the scene
  // change and not to a constructor.
  engine::Engine::onSceneReset(&TestiViewFields::reset);
}

}  // namespace view
