/*
 * Looks up the place name nearest the crosshair's hit on the model and draws the fading labels of
 * the names held in the slots. The frame step fills the naytNimet lists with model-space
 * positions; the GUI pass copies them into the unaytNimet lists at its first run in a frame and
 * draws from the copies. Fade times that change while drawing go back into both sets. The lists
 * are parallel, one index being one slot, so they are sized and emptied together.
 */
#include "app/places/crosshair_names_step.hpp"

#include <cmath>

#include "app/config/muuttujat.hpp"
#include "app/controller/terrain_drop.hpp"
#include "app/controller/testi.hpp"
#include "app/places/crosshair_names.hpp"
#include "app/status/hotspotit.hpp"
#include "app/ui/marker/spritehiiri.hpp"
#include "app/view/view.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/object.hpp"

namespace paikat {
namespace {

constexpr float kPudotusKorkeus = 5000;  // model units above the plane
constexpr float kNakyvyysSade = 90000;   // model units: the label's visibility ray
constexpr float kPiilossa = 2;           // model units: a hit this far from the label hides it
constexpr float kAlfaAskel = 1.0f / 64;  // smallest opacity change drawn
// Marks that no place was found; a found place whose terrain drop fails gets the model's origin
// instead.
const engine::Vec3 kEiPaikkaa{-100000, -100000, -100000};

Haivytys haivytys(const Testi& t) {
  return {t.nimivahvistusaika, t.nimihaivennysaika, t.nimialkualpha, t.nimiloppualpha};
}

// Grows each slot list to naytNimetMaara and never shrinks one. New row entries start at -1
// because 0 is a real table row.
void varmistaPaikat(Testi& t) {
  // Clamped before the cast: a count of -1 would become a huge size_t and the resize would fail.
  const size_t n = static_cast<size_t>(std::max(0, t.naytNimetMaara));
  // Emptied lists come back as empty slots.
  if (t.naytNimet.size() < n) t.naytNimet.resize(n);
  if (t.naytNimetAika.size() < n) t.naytNimetAika.resize(n, 0);
  if (t.naytNimetPaikka.size() < n) t.naytNimetPaikka.resize(n);
  if (t.naytNimetTyyppi.size() < n) t.naytNimetTyyppi.resize(n);
  if (t.naytNimetRivi.size() < n) t.naytNimetRivi.resize(n, -1);
}

// The hit object is tested for null before its name is read. The text "esh" matches both "Mesh"
// and "mesh".
bool haku(Testi& t) {
  const KeskipisteOsuma& h = Testi::hitsadetys;
  return Muuttujat::asiakas == "Geopark" && Testi::paikattietladattu == 1 && h.osui && h.object &&
         h.object->name.find("esh") != std::string::npos && Hotspotit::paikkatiedotluettu &&
         !Spritehiiri::kohdeajohotspot && !Testi::ohjenakyvissa && t.rinnoramuuttuja && t.MyCamera;
}

}  // namespace

// Searches in model space, drops the found row's coordinates onto the terrain and passes name and
// position to the slots. The early returns leave the last name and the slots as they were; only a
// search without a result clears the name.
void nimiKeskipisteessa(Testi& t) {
  if (!haku(t)) return;
  const engine::Vec3 osuma = Testi::hitsadetys.point;
  const float dist = engine::Vec3::distance(osuma, t.MyCamera->position());
  if (dist >= t.paikatpoisEtaisyys) return;
  // The place tables are in model space, with x as e and z as n, so the world hit is converted
  // before the search.
  Testi::etsinimipaikkaapu = t.rinnoramuuttuja->inverseTransformPoint(osuma);
  const Paikkanakyma p{t.PaikatN, t.PaikatE, t.PaikatNimi, t.PaikatTyyppi, t.PaikatMittakaava, &Testi::Koordruud50,
                       {Testi::pohjoisin, Testi::itaisin, Testi::etelaisin, Testi::lantisin}};
  const int r = lahinNimipaikka(p, Testi::etsinimipaikkaapu.x, Testi::etsinimipaikkaapu.z,
                                dist < t.isommatPaikatRajaEtaisyys);
  // The slots are kept. With the current name empty, no slot counts as the current one in
  // paikkanimet.
  if (r < 0) {
    t.nimipaikkanimi = t.nimipaikkanimi_tod = "";
    t.nimipaikka = kEiPaikkaa;
    return;
  }
  const size_t i = static_cast<size_t>(r);
  Maastopudotus pud;
  pud.runko = t.rinnoramuuttuja;
  pud.isomalli = &t.IsomalliColliderjoukko;
  pud.lahtokorkeus = kPudotusKorkeus;
  auto maa = pudotaMaastoon(pud, t.PaikatE[i], t.PaikatN[i]);
  t.nimipaikka = maa ? t.rinnoramuuttuja->inverseTransformPoint(*maa) : engine::Vec3::zero();
  t.nimipaikkanimi = t.nimipaikkanimi_tod = t.PaikatNimi[i];
  t.nimipaikkatyyppi = t.PaikatTyyppi[i];
  t.nimipaikka_mittakaava = t.PaikatMittakaava[i];
  // tyhjennaNaytettavatPaikkanimet may have emptied the lists since the last frame, so they get
  // their size back before the update receives them.
  varmistaPaikat(t);
  // paikkanimet reads the same clock, so the times stored here can be compared there.
  const float nyt = static_cast<float>(t.engine()->clock.realtimeSinceStartup());
  paivitaNimipaikat({t.naytNimet, t.naytNimetAika, t.naytNimetPaikka, t.naytNimetTyyppi, t.naytNimetRivi}, r,
                    t.nimipaikkanimi, t.nimipaikka, t.nimipaikkatyyppi, nyt, haivytys(t));
}

// Both sets go: with only the naytNimet lists emptied, a further GUI pass in the same frame would
// still draw the old copies.
void tyhjennaNaytettavatPaikkanimet(Testi& t) {
  for (auto* l : {&t.naytNimet, &t.unaytNimet, &t.naytNimetTyyppi, &t.unaytNimetTyyppi}) l->clear();
  t.naytNimetAika.clear();
  t.unaytNimetAika.clear();
  t.naytNimetPaikka.clear();
  t.unaytNimetPaikka.clear();
  t.naytNimetRivi.clear();
}

void paikkanimet(Testi& t) {
  if (!t.rinnoramuuttuja || !t.MyCamera) return;
  engine::Engine& e = *t.engine();
  // Copied before the panel test below, so the copies stay current while a panel hides the labels.
  if (t.framelaskuri != t.nimetKopioituFramessa) {
    t.nimetKopioituFramessa = t.framelaskuri;
    t.unaytNimet = t.naytNimet;
    t.unaytNimetAika = t.naytNimetAika;
    t.unaytNimetPaikka = t.naytNimetPaikka;
    t.unaytNimetTyyppi = t.naytNimetTyyppi;
    t.GUInimipaikkanimi = t.nimipaikkanimi_tod;
  }
  // An open list or text panel covers the map, and the names belong to the map.
  if (Testi::scrollteksti != 0) return;
  engine::Camera* cam = t.MyCamera->get<engine::Camera>();
  if (!cam) return;
  const float nyt = static_cast<float>(e.clock.realtimeSinceStartup());
  const float d = Testi::nayttotiheyskerroin > 0 ? Testi::nayttotiheyskerroin : 1;
  const float H = static_cast<float>(view::korkeus(t));
  const engine::Object* osamalli = view::osamallinOsa(t, "Meshjoukko");
  // The shortest list sets the count, so no index runs past the end of a list whose length
  // differs.
  const size_t n = std::min({t.unaytNimet.size(), t.unaytNimetAika.size(), t.unaytNimetPaikka.size(),
                             t.unaytNimetTyyppi.size()});
  for (size_t i = 0; i < n; ++i) {
    if (t.unaytNimet[i].empty()) continue;
    const engine::Vec3 maailma = t.rinnoramuuttuja->transformPoint(t.unaytNimetPaikka[i]);
    const engine::Vec3 ruutu = cam->worldToScreenPoint(maailma);
    const engine::Ray ray = cam->screenPointToRay(ruutu);
    engine::RaycastHit hit;
    bool osui = false;
    // The part model's colliders are tried first, the large model's only if none of them is hit.
    if (osamalli)
      for (engine::Collider* c : osamalli->collidersInChildren())
        if ((osui = osuuYhteen(c, ray, hit, kNakyvyysSade))) break;
    if (!osui) osui = engine::physics::raycast(t.IsomalliColliderjoukko, ray, hit, kNakyvyysSade);
    // The ray through the label's screen point must land near the label itself: a hit 1.5 units
    // away draws it, one on a ridge in front hides it, and so does no hit at all. A hidden label
    // skips the fade step too.
    if (!osui || engine::Vec3::distance(hit.point, maailma) >= kPiilossa) continue;
    float aika = t.unaytNimetAika[i];
    auto alfa = nimenAlfa(aika, nyt, t.unaytNimet[i] == t.GUInimipaikkanimi, haivytys(t));
    // nimenAlfa may change the time. The copy serves later passes of this frame; the source keeps
    // the next frame's copying from undoing the change.
    if (aika != t.unaytNimetAika[i]) {
      t.unaytNimetAika[i] = aika;
      if (i < t.naytNimetAika.size()) t.naytNimetAika[i] = aika;
    }
    if (!alfa) continue;
    // A name held under the crosshair swings by a few thousandths between its fade-in and
    // fade-out forms from frame to frame; the drawn opacity follows only steps larger than
    // that, so a still view draws the same labels every frame.
    if (t.nimiAlfaPiirretty.size() < n) t.nimiAlfaPiirretty.resize(n, 0);
    float& a = t.nimiAlfaPiirretty[i];
    // Compared with the drawn value, not the last computed one, so a slow fade still adds up to a
    // step: from 0.500, 0.510 is ignored and 0.520 is taken.
    if (std::fabs(*alfa - a) >= kAlfaAskel) a = *alfa;
    engine::GuiStyle tyyli;
    tyyli.fontSize = static_cast<int>(static_cast<float>(nimenFonttikoko(t.unaytNimetTyyppi[i])) / d);
    tyyli.fontStyle = nimiKursiivilla(t.unaytNimetTyyppi[i]) ? engine::FontStyle::Italic : engine::FontStyle::Normal;
    tyyli.alignment = engine::TextAnchor::MiddleCenter;
    tyyli.background = "mt_blur";
    if (t.nimiKoko.size() <= i) {
      t.nimiKoko.resize(i + 1);
      t.nimiKokoNimelle.resize(i + 1);
    }
    // Measures the text only when the slot's name changes or no size is stored yet.
    if (t.nimiKokoNimelle[i] != t.unaytNimet[i] || t.nimiKoko[i].y == 0) {
      t.nimiKokoNimelle[i] = t.unaytNimet[i];
      t.nimiKoko[i] = e.gui.calcSize(t.unaytNimet[i], tyyli);
    }
    const engine::Vec2 koko = t.nimiKoko[i];
    const float w = koko.x, h = koko.y, x = ruutu.x, y = ruutu.y;
    const engine::Color ennen = e.gui.color;
    e.gui.color = {1, 1, 1, a};
    tyyli.textColor = {1, 1, 1, a / 2};
    // Screen y grows upwards and GUI y downwards, hence H - y. With H = 1000, y = 300 and h = 20
    // this light copy starts at 685 and the dark one at 686, one pixel lower and further left,
    // which leaves a light edge.
    e.gui.box({x - w / 2 - 4, H - y - h / 2 - 5, w + 10, h + 8}, t.unaytNimet[i], &tyyli);
    tyyli.textColor = {0, 0, 0, a};
    e.gui.box({x - w / 2 - 5, H - y - h / 2 - 4, w + 10, h + 8}, t.unaytNimet[i], &tyyli);
    // The GUI colour is shared, so it is put back for whatever is drawn next.
    e.gui.color = ennen;
  }
}

}  // namespace paikat
