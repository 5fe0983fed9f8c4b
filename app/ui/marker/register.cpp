/*
 * Makes the marker behaviour known to the engine in three ways: a factory that builds a
 * Spritehiiri from scene JSON, a table of its fields for the inspector, and a hook that puts its
 * class-level state back between scenes. registerMarkerComponents() is the single entry and does
 * its work once per process. The field table ties a name to the live member, so an inspector write
 * takes effect directly on the running marker or on the state all markers share. Some of the
 * controller's fields are listed too, under "Testi", because picking and the crosshair keep part
 * of their state there.
 */
#include "app/ui/marker/register.hpp"

#include "app/controller/testi.hpp"
#include "app/ui/marker/marker_pick.hpp"
#include "app/ui/marker/spritehiiri.hpp"
#include "engine/content/registry.hpp"
#include "engine/inspect/inspector.hpp"
#include "engine/net/web_client.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace {

namespace ins = engine::inspect;
using ins::Json;

Json rectJson(const engine::GuiRect& r) { return Json::array({r.x, r.y, r.width, r.height}); }

// Both lambdas hold a reference to r and run long after this call returns, so r must have static
// storage, as the class-level rectangles passed below do.
void rectStatic(const char* name, engine::GuiRect& r) {
  ins::Registry::instance().addStatic("Spritehiiri", name,
                                      {[&r] { return rectJson(r); }, [&r](const Json& j) {
                                         // The shape is checked before r is touched, and the four
                                         // numbers are all converted before the assignment, so a
                                         // bad value throws and leaves the old rectangle whole.
                                         // [10, 20, 300, 40] gives x 10, y 20, width 300, height
                                         // 40.
                                         if (!j.is_array() || j.size() != 4) throw std::runtime_error("expected [x, y, w, h]");
                                         r = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
                                       }});
}

void registerFields() {
// The name is made from the field itself by #f, so the two cannot drift apart when a field is
// renamed. Spelling out the template arguments lets a pointer to a member inherited from
// MerkinKentat convert to a Spritehiiri member pointer.
#define KENTTA(f) ins::exposeMember<Spritehiiri, decltype(Spritehiiri::f)>("Spritehiiri", #f, &Spritehiiri::f)
// For fields that must not be set from outside, such as the pointers to scene objects.
#define KOHDE(f) ins::exposeMemberReadOnly<Spritehiiri, decltype(Spritehiiri::f)>("Spritehiiri", #f, &Spritehiiri::f)
  // What the status cycle writes.
  KENTTA(maaraindeksi); KENTTA(geonimi); KENTTA(hotspotinfoteksti); KENTTA(hotspotselite); KENTTA(kategoria);
  KENTTA(wwwdomain); KENTTA(kuvatiedostonimi); KENTTA(kamerapienoiskuva); KENTTA(kameraosoite);
  KENTTA(onkoRinne); KENTTA(onkoRavintola); KENTTA(onkoKamera); KENTTA(onkoMittari); KENTTA(vilkutetaan);
  KENTTA(kaynnissa); KOHDE(tuulinuoli); KENTTA(tuulilukema); KENTTA(tuulinuolikallistuspoikkeama);
  KENTTA(tuulilukemaflip); KENTTA(lampotila); KENTTA(coords); KENTTA(maapiste); KENTTA(maapisteVirvajoki);
  KENTTA(maapisteRuvaska); KENTTA(maapisteSelussaari);
  // Display state.
  KENTTA(spritehiiri_start); KOHDE(rinnemalli); KOHDE(kamera_apu); KENTTA(kameraetaisyysalussa);
  KENTTA(nayttotiheyskerroin); KENTTA(nayttoresoluutiokerroin); KENTTA(hpinfoteksti);
  KENTTA(hiusristikkokutsuuOnMouse); KENTTA(hstekstibannerina); KENTTA(apuhotspottekstinesiintuloaika);
  KENTTA(tiekoordx); KENTTA(tiekoordz); KENTTA(tiekoordAB); KENTTA(boxtausta); KENTTA(tienimitausta);
  KENTTA(mt_blur); KENTTA(tekstijakuvatHS); KENTTA(tekstijakuvatHS1); KENTTA(mt_tekstijakuvat);
#undef KENTTA
#undef KOHDE
  // Colliders are shown by the names of their owning objects; an empty list gives [] and not null.
  // The empty second function leaves the entry without a setter.
  ins::Registry::instance().addMember("Spritehiiri", "IsomalliColliderjoukko",
                                      {[](const engine::Component& c) {
                                         Json a = Json::array();
                                         for (const auto* k : static_cast<const Spritehiiri&>(c).IsomalliColliderjoukko)
                                           a.push_back(k->object().name);
                                         return a;
                                       },
                                       {}});

#define JAETTU(f) ins::exposeStatic("Spritehiiri", #f, Spritehiiri::f)
  JAETTU(hotspotJolleTekstiEsilla); JAETTU(hotspottekstinesiintuloaika); JAETTU(napsautettuhotspotaika);
  JAETTU(apuhptekstiaika); JAETTU(kohdeajohotspot); JAETTU(tapattyaktiivihotspot); JAETTU(hpnayttokytkin);
  JAETTU(lahinhp); JAETTU(lahinhpetaisyys); JAETTU(hpetaisyysrajaNyt); JAETTU(hpminetaisyysraja);
  JAETTU(applekokokerroin); JAETTU(kuvaboxtausta1); JAETTU(kamerakuvaasetettu); JAETTU(kuvaboxtausta);
  JAETTU(naytetaanNimi); JAETTU(wwwavausaika);
#undef JAETTU
  ins::exposeStaticReadOnly("Spritehiiri", "nuolirotaatioAlussa", Spritehiiri::nuolirotaatioAlussa);
  ins::exposeStaticReadOnly("Spritehiiri", "tuulilukemarotaatioAlussa", Spritehiiri::tuulilukemarotaatioAlussa);
  // Null while no download is held, which is also the state after reset().
  ins::Registry::instance().addStatic("Spritehiiri", "kamerakuvawww", {[] {
    const auto& d = Spritehiiri::kamerakuvawww;
    return d ? Json(d->url) : Json(nullptr);
  }, {}});
  rectStatic("hpinfoboxHS", Spritehiiri::hpinfoboxHS);
  rectStatic("hpinfoboxHS1", Spritehiiri::hpinfoboxHS1);
  rectStatic("paikkaruksiRect", Spritehiiri::paikkaruksiRect);

  // The main controller's side of the pick and the crosshair.
  ins::exposeMember<Testi, std::string>("Testi", "hotspotMousedown", &Testi::hotspotMousedown);
  ins::exposeMember<Testi, bool>("Testi", "ekabuttonupsuoritettu", &Testi::ekabuttonupsuoritettu);
  ins::exposeMemberReadOnly<Testi, engine::Object*>("Testi", "hiusristikkohotspot", &Testi::hiusristikkohotspot);
  ins::exposeMember<Testi, bool>("Testi", "tekstihotspotallahiusristikon", &Testi::tekstihotspotallahiusristikon);
  ins::exposeStatic("Testi", "hotspotseliteOffline", Testi::hotspotseliteOffline);
}

}  // namespace

void registerMarkerComponents() {
  // Nothing clears this flag, so the registrations outlive every scene change and a repeated call
  // adds no duplicates.
  static bool done = false;
  if (done) return;
  done = true;
  engine::registerComponentType("Spritehiiri", [](engine::Object& o, const nlohmann::json& s, engine::LoadContext&) {
    auto& m = o.add<Spritehiiri>();
    namespace c = engine::content;
    // The component's present value serves as the fallback, so a key left out of the scene keeps
    // the member's initial value: with only "boxtausta" given, nayttotiheyskerroin stays 0.
    m.nayttotiheyskerroin = c::getFloat(s, "nayttotiheyskerroin", m.nayttotiheyskerroin);
    m.boxtausta = c::getString(s, "boxtausta", m.boxtausta);
    m.tienimitausta = c::getString(s, "tienimitausta", m.tienimitausta);
    m.mt_blur = c::getString(s, "mt_blur", m.mt_blur);
  });
  registerFields();
  merkki::asennaKasittelijat();
  // Static fields survive their scene; without this hook the next one would start with the old
  // open marker's name and the old marker directory.
  engine::Engine::onSceneReset(&Spritehiiri::reset);
}
