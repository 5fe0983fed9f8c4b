/*
 * Makes the status manager known to the engine: a scene entry of type "Hotspotit" creates the
 * component, the inspector gets access to its fields and to the category menu's, and two reset
 * functions are hooked to the scene reset. The single entry point runs both field helpers once per
 * process; later calls return at once.
 */
#include "app/status/register_status.hpp"

#include "app/controller/testi.hpp"
#include "app/status/hotspotit.hpp"
#include "engine/content/registry.hpp"
#include "engine/inspect/inspector.hpp"
#include "engine/runtime/engine.hpp"

namespace {

namespace ins = engine::inspect;

// The field name itself becomes the inspector's name through #f, so renaming a field also renames
// it there. JAETTU takes static fields, KENTTA instance members, whose type comes from decltype.
void registerFields() {
#define JAETTU(f) ins::exposeStatic("Hotspotit", #f, Hotspotit::f)
  JAETTU(lukukesken); JAETTU(hotspotPaivAika); JAETTU(vainKategoriaListat); JAETTU(paikkatiedotluettu);
  JAETTU(hotspotitKategoriaMuistilista); JAETTU(geoparkhotspotitKertaalleenLuettu); JAETTU(sovellusOnline);
  JAETTU(GeoparkLuontoLista); JAETTU(GeoparkKulttuuriLista); JAETTU(GeoparkPalvelutLista); JAETTU(GeoparkInfoLista);
  JAETTU(hotspotmaara); JAETTU(hissiviivatasetettu); JAETTU(tuulinuoliZetaisyys); JAETTU(tuulikallistustauko);
#undef JAETTU
#define KENTTA(f) ins::exposeMember<Hotspotit, decltype(Hotspotit::f)>("Hotspotit", #f, &Hotspotit::f)
  KENTTA(aloitettu); KENTTA(muuttujattiedostonlukuaika); KENTTA(apurinnepvm); KENTTA(rinneaika);
  KENTTA(rinneaikanum); KENTTA(kerroin_n); KENTTA(kerroin_e); KENTTA(haluttuGPS); KENTTA(hissialkuGPS);
  KENTTA(hissiloppuGPS); KENTTA(haluttuGPS1); KENTTA(N); KENTTA(E); KENTTA(raycastosuma);
  KENTTA(hissialkukoord); KENTTA(hissiloppukoord); KENTTA(tuulimittarimaara);
#undef KENTTA
}

// The three category choices are statics of TestiKategoriaKentat but are shown under "Testi",
// beside that class's own members.
void registerMenuFields() {
  ins::exposeStatic("Testi", "valittukategoria", TestiKategoriaKentat::valittukategoria);
  ins::exposeStatic("Testi", "kategoriaAvuste", TestiKategoriaKentat::kategoriaAvuste);
  ins::exposeStatic("Testi", "KategoriaVaiPaikkahaku", TestiKategoriaKentat::KategoriaVaiPaikkahaku);
#define KENTTA(f) ins::exposeMember<Testi, decltype(Testi::f)>("Testi", #f, &Testi::f)
  KENTTA(scrolltekstiMille); KENTTA(tekstuuri_kategoria); KENTTA(tekstuuri_kategoria_luonto);
  KENTTA(tekstuuri_kategoria_kulttuuri); KENTTA(tekstuuri_kategoria_palvelut); KENTTA(tekstuuri_kategoria_info);
  KENTTA(tekstuuri_kategoria_luonto_korostus); KENTTA(tekstuuri_kategoria_kulttuuri_korostus);
  KENTTA(tekstuuri_kategoria_palvelut_korostus); KENTTA(tekstuuri_kategoria_info_korostus);
#undef KENTTA
}

}  // namespace

void registerStatusComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  // The scene file's JSON is ignored, so a new component starts with its default values.
  engine::registerComponentType("Hotspotit", [](engine::Object& o, const nlohmann::json&, engine::LoadContext&) {
    o.add<Hotspotit>();
  });
  registerFields();
  registerMenuFields();
  engine::Engine::onSceneReset(&Hotspotit::reset);
  engine::Engine::onSceneReset(&TestiKategoriaKentat::reset);
}
