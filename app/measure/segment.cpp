// The segment: metres, terrain hits, start, update and release.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/measure/lines.hpp"
#include "app/measure/measure.hpp"
#include "app/measure/metrit.hpp"
#include "app/measure/palat.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"

namespace measure {

namespace {

constexpr float kOsoitinMatka = 20000;   // camera ray through the pointer
constexpr float kAlasMatka = 10000;      // does the terrain lie under a piece?
constexpr int kNaytteet = 2000;          // terrain samples per segment, the last one unused
constexpr float kNayteNosto = 1000;      // sample rays start this far above the line
// Twice kNayteNosto, so a sample ray searches from 1000 units above the straight line to 1000
// below it.
constexpr float kNayteMatka = 2000;
constexpr float kViivaNosto = 0.8f;      // terrain polyline just above the ground
constexpr float kRuksiViive = 0.1f;      // a press right after the close box starts nothing

Metriasteikko asteikko(const Testi& t) { return {t.metriUkoordIL, t.metriUkoordPE, t.metriUkoordPysty}; }

// NytMalli is tested for null before it is read; the constructor of Maasto relies on this when it
// dereferences the pointer again.
bool geoparkOsaalue() {
  return Muuttujat::asiakas == "Geopark" && Muuttujat::NytMalli && *Muuttujat::NytMalli != "Orvanto";
}

// The colliders measurement rays test, gathered once per step.
struct Maasto {
  std::vector<engine::Collider*> osaalue;
  const std::vector<engine::Collider*>* koko = nullptr;

  // osaalue stays empty when no sub-area is in use or its object is not found, and osuma then
  // tests the whole model alone. koko points into the controller's own list, so a Maasto must not
  // outlive the controller.
  explicit Maasto(const Testi& t) : koko(&t.IsomalliColliderjoukko) {
    if (!geoparkOsaalue()) return;
    if (engine::Object* o = t.object().scene()->find(*Muuttujat::NytMalli)) osaalue = o->collidersInChildren();
  }

  bool osuma(const engine::Ray& ray, engine::RaycastHit& hit, float maxDistance, bool* onOsaalue) const {
    // A sub-area hit wins even if the whole model has a nearer one; the second cast runs only when
    // the first finds nothing.
    bool osa = !osaalue.empty() && engine::physics::raycast(osaalue, ray, hit, maxDistance);
    if (onOsaalue) *onOsaalue = osa;
    return osa || engine::physics::raycast(*koko, ray, hit, maxDistance);
  }
};

engine::Input& syote(const Testi& t) { return t.engine()->input; }
float nyt(const Testi& t) { return t.engine()->clock.realtimeSinceStartup(); }
engine::Camera& kamera(const Testi& t) { return *t.MyCamera->get<engine::Camera>(); }

engine::Vec2 osoitinGuissa(const Testi& t) {
  engine::Vec3 p = syote(t).mousePosition();
  return {p.x, static_cast<float>(kamera(t).pixelHeight) - p.y};
}

bool osoitinOsuma(const Testi& t, const Maasto& m, engine::RaycastHit& hit, bool& osaalue) {
  engine::Ray ray = kamera(t).screenPointToRay(syote(t).mousePosition());
  return m.osuma(ray, hit, kOsoitinMatka, &osaalue);
}

// Starts a new measurement at the terrain under the pointer. When the ray misses, it returns
// before touching anything, so the previous result stays on screen.
void aloita(Testi& t, const Maasto& m) {
  engine::RaycastHit hit;
  bool osaalue = false;
  if (!osoitinOsuma(t, m, hit, osaalue)) return;
  t.mittauspiste1 = hit.point;
  t.mittausalkumalli = osaalue ? 1 : 0;
  t.mittausvaihe = 1;
  // Hides the polylines of the previous chain; this has to come before the counter goes back to 1,
  // because the counter tells how many there are.
  for (int k = 1; k <= t.maastoviivavuorossa; ++k) nayta(maastoViiva(t, k), false);
  t.maastoviivavuorossa = 1;
  t.yhteismaastometrimitta = t.maastometrimitta = 0;
  t.maastomittastring.clear();
  t.suoramittastring.clear();
  engine::LineRenderer* l = suoraViiva(t, 1);
  engine::Vec3 a = malliin(t, t.mittauspiste1);
  // Both ends lie on the start point, so the line has no length until paivitaLoppupiste moves the
  // end.
  asetaPiste(l, 0, a);
  asetaPiste(l, 1, a);
  asetaLeveys(l, viivanLeveys(t));
  nayta(l, true);
}

// Draws the straight line as the pieces that suoranPalat returns, using this step's colliders for
// its ray casts. Pieces are found in world coordinates and converted to model-root coordinates
// only when they are written to the line objects.
void suoraViivaPaloiksi(Testi& t, const Maasto& m) {
  engine::Vec3 alas = -malli(t).up();
  auto osuma = [&](engine::Vec3 o, engine::Vec3 d, float max) -> std::optional<engine::Vec3> {
    engine::RaycastHit hit;
    if (m.osuma(engine::Ray(o, d), hit, max, nullptr)) return hit.point;
    return std::nullopt;
  };
  auto maanPaalla = [&](engine::Vec3 p) {
    engine::RaycastHit hit;
    return m.osuma(engine::Ray(p, alas), hit, kAlasMatka, nullptr);
  };
  std::vector<SuoraPala> palat = suoranPalat(t.mittauspiste1, t.mittauspiste2, osuma, maanPaalla, t.viivamaara);
  const float leveys = viivanLeveys(t);
  int seuraava = 1;
  for (const SuoraPala& p : palat) {
    // Numbers that suoranPalat skipped may still show a piece from an earlier update. Two
    // above-ground pieces in a row take numbers 1 and 3, for example, so 2 is hidden here.
    for (; seuraava < p.numero; ++seuraava) nayta(suoraViiva(t, seuraava), false);
    engine::LineRenderer* l = suoraViiva(t, p.numero);
    asetaPiste(l, 0, malliin(t, p.alku));
    asetaPiste(l, 1, malliin(t, p.loppu));
    asetaLeveys(l, leveys);
    nayta(l, true);
    seuraava = p.numero + 1;
  }
  for (; seuraava <= t.viivamaara; ++seuraava) nayta(suoraViiva(t, seuraava), false);
}

// Samples the ground between the points; without a polyline object the length is still measured.
void maastoviiva(Testi& t, const Maasto& m) {
  engine::LineRenderer* viiva = maastoViiva(t, t.maastoviivavuorossa);
  engine::Object& root = malli(t);
  const Metriasteikko s = asteikko(t);
  if (viiva) {
    asetaPiste(viiva, 0, malliin(t, t.mittauspiste1));
    asetaLeveys(viiva, viivanLeveys(t));
  }
  t.maastometrimitta = 0;
  const engine::Vec3 ylos = root.up();
  const engine::Vec3 alas = -ylos;
  // The spacing depends on the length of the segment: 500 units give a sample every 0.25 units.
  const engine::Vec3 askel = (t.mittauspiste2 - t.mittauspiste1) / static_cast<float>(kNaytteet);
  engine::Vec3 edellinen = malliin(t, t.mittauspiste1);
  engine::Vec3 edellinenMaailma = t.mittauspiste1;
  engine::RaycastHit hit;
  for (int k = 1; k < kNaytteet; ++k) {
    engine::Vec3 alku = t.mittauspiste1 + askel * static_cast<float>(k) + ylos * kNayteNosto;
    // A sample without ground is skipped and the previous hit is kept, so the next hit adds the
    // straight distance across the gap.
    if (!m.osuma(engine::Ray(alku, alas), hit, kNayteMatka, nullptr)) continue;
    engine::Vec3 h = malliin(t, hit.point);
    // Only the drawn point is lifted; the length below is taken from the unlifted h. The first
    // sample that hits at k = 1 replaces the start point set before the loop.
    if (viiva) viiva->setPosition(k - 1, h + engine::Vec3::up() * kViivaNosto);
    t.muutametreiksialkupiste = edellinenMaailma;
    t.muutametreiksiloppupiste = hit.point;
    // The same as muutaMetreiksi(false) on the two points, without re-converting the previous one.
    t.maastometrimitta += suoraEtaisyys(edellinen, h, s);
    edellinen = h;
    edellinenMaailma = hit.point;
  }
  if (viiva) {
    ++viiva->version;
    nayta(viiva, true);
  }
}

void paivitaSegmentti(Testi& t, const Maasto& m) {
  engine::RaycastHit hit;
  bool osaalue = false;
  // With the pointer off the terrain or over an excluded button the end point stays where it was,
  // and only the texts are rebuilt.
  if (osoitinOsuma(t, m, hit, osaalue) && !poissuljettu(t, osoitinGuissa(t)))
    paivitaLoppupiste(t, hit.point, osaalue);
  else
    paivitaTekstit(t);
}

}  // namespace

// Besides returning the straight distance it writes karttamittastring for whichever pair is
// chosen. korkeusero changes only for the segment's own points, so a call with false leaves the
// height difference alone.
float muutaMetreiksi(Testi& t, bool kaytaMittauspiste) {
  engine::Vec3 a = malliin(t, kaytaMittauspiste ? t.mittauspiste1 : t.muutametreiksialkupiste);
  engine::Vec3 b = malliin(t, kaytaMittauspiste ? t.mittauspiste2 : t.muutametreiksiloppupiste);
  const Metriasteikko s = asteikko(t);
  t.karttamittastring = karttamittaTeksti(karttaetaisyys(a, b, s), Testi::kielivalinta, t.karttamittastring);
  if (kaytaMittauspiste) {
    // The fixed height offset applies only when the ends lie on different models, for example
    // mittausalkumalli 1 and mittausloppumalli 0.
    bool sekamalli = Muuttujat::asiakas == "Geopark" && t.mittausalkumalli != t.mittausloppumalli;
    t.korkeusero = korkeuseroMetreina(a, b, s, sekamalli);
  }
  return suoraEtaisyys(a, b, s);
}

bool maastoOsuma(const Testi& t, const engine::Ray& ray, engine::RaycastHit& hit, float maxDistance,
                 bool* osaalue) {
  // Gathers the colliders anew on each call. Code that casts many rays in one step, such as
  // maastoviiva, takes a ready Maasto instead.
  return Maasto(t).osuma(ray, hit, maxDistance, osaalue);
}

bool poissuljettu(const Testi& t, engine::Vec2 p, bool apuasetukset) {
  if (apuasetukset && Testi::apuasetuksetpainikekoordinaatit.contains(p)) return true;
  for (const engine::GuiRect* r : std::initializer_list<const engine::GuiRect*>{
        &Testi::asetuksetpainikekoordinaatit, &Testi::Kategoriapainalluskoordinaatit, &Testi::logopainalluskoordinaatit,
        &t.rinnora3Dpainalluskoordinaatit, &t.kotipainikekoordinaatit, &t.kiertoraahauspainikekoordinaatit,
        &t.mittapainikekoordinaatit, &t.komppaikpainikekoordinaatit, &t.ylakulmapainikekoordinaatit,
        &t.ohjepainikekoordinaatit, &t.grafiikkapainikekoordinaatit, &t.mallivalikkopainikekoordinaatit,
        &t.Geoparkpainalluskoordinaatit})
    if (r->contains(p)) return true;
  return false;
}

// The order matters: both drawing steps read mittauspiste2, and maastoviiva computes the terrain
// length that paivitaTekstit then prints.
void paivitaLoppupiste(Testi& t, engine::Vec3 osuma, bool osaalue) {
  Maasto m(t);
  t.mittauspiste2 = osuma;
  t.mittausloppumalli = osaalue ? 1 : 0;
  t.apumittapiste = malliin(t, t.mittauspiste2);
  asetaPiste(suoraViiva(t, 1), 1, t.apumittapiste);
  suoraViivaPaloiksi(t, m);
  maastoviiva(t, m);
  paivitaTekstit(t);
}

void paivitaTekstit(Testi& t) {
  // Finished segments of the chain plus the current one: 120 m and 35 m show as 155 m.
  t.maastomittastring = maastomittaTeksti(t.yhteismaastometrimitta + t.maastometrimitta);
  // Called for its side effects: it sets korkeusero, which the next line turns into text, and the
  // map distance text. The returned distance is not needed.
  muutaMetreiksi(t, true);
  t.suoramittastring = korkeuseroTeksti(t.korkeusero, Testi::kielivalinta);
}

void mittausAskel(Testi& t) {
  if (!Testi::mittausOnOff || Testi::ohjenakyvissa || Testi::scrollteksti != 0 || t.juuripiilotettukategorialista)
    return;
  if (!(nyt(t) > t.ruksiaika + kRuksiViive)) return;
  const engine::Input& in = syote(t);
  // True once a chain has at least one finished segment. From then on the end follows the pointer
  // without the button, and a new press does not restart the measurement. It is evaluated before
  // aloita, which resets the counter it reads.
  const bool ketju = t.monimittaus && t.mittausvaihe > 0 && t.maastoviivavuorossa > 1;
  Maasto m(t);
  if (in.getMouseButtonDown(0) && !ketju) aloita(t, m);
  // No segment is open, either because none was started or because the press missed the terrain.
  if (t.mittausvaihe <= 0) return;
  if ((in.getMouseButton(0) && !poissuljettu(t, osoitinGuissa(t))) || ketju) paivitaSegmentti(t, m);
}

// In chained measurement a release closes the segment and opens the next one from its end point;
// otherwise it ends the drawing phase and leaves the lines and texts in place.
void vapautus(Testi& t) {
  if (!syote(t).getMouseButtonUp(0)) return;
  if (t.monimittaus && t.mittausvaihe == 1) {
    // A release over an excluded button adds no point to the chain. The settings panel's second
    // rectangle is left out of this test, unlike in the drag test.
    if (poissuljettu(t, osoitinGuissa(t), false)) return;
    t.mittauspiste1 = t.mittauspiste2;
    // The next segment starts on the model the previous one ended on.
    t.mittausalkumalli = t.mittausloppumalli;
    // Gives the next segment its own polyline, so the finished one stays visible. A value above 1
    // also switches mittausAskel to following the pointer freely.
    ++t.maastoviivavuorossa;
    // Banks the finished length. maastoviiva starts maastometrimitta from zero again at the next
    // end point.
    t.yhteismaastometrimitta += t.maastometrimitta;
    engine::LineRenderer* l = suoraViiva(t, 1);
    engine::Vec3 a = malliin(t, t.mittauspiste1);
    asetaPiste(l, 0, a);
    asetaPiste(l, 1, a);
    return;
  }
  t.mittausvaihe = 0;
}

}  // namespace measure
