// One read record into its marker: fields, sprite, line texture, wind arrow, placement.
#include <algorithm>

#include "app/config/muuttujat.hpp"
#include "app/config/number_parser.hpp"
#include "app/controller/testi.hpp"
#include "app/status/hotspotit.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace {

// Any name outside these three falls back to sinbl, so an unknown name still yields a sprite.
const std::string& ohjaimenSprite(const std::string& nimi) {
  if (nimi == "vihbl") return TestiJaetut::vihbl;
  if (nimi == "orabl") return TestiJaetut::orabl;
  if (nimi == "kelbl") return TestiJaetut::kelbl;
  return TestiJaetut::sinbl;
}

}  // namespace

// Runs once per record as the reader's callback. The result says whether the record keeps its
// marker number; fields and sprite are written before that is known, so a rejected record can
// leave traces, which the next record's clearing or piilotaTayttamattomat removes.
bool Hotspotit::sovellaTietue(const MerkkiTietue& t) {
  engine::Object* obj = merkkiObjekti(t.n);
  if (!obj) {
    if (t.n == static_cast<int>(merkkiObjektit_.size()) + 1) {
      engine::logWarning("status: more records than markers; from marker " + std::to_string(t.n) + " on they are not shown");
    }
    return false;
  }
  engine::Scene& scene = *object().scene();
  // Nothing of a record that held this marker before, kept or dropped, may show with this one.
  tyhjennaMerkki(t.n);
  MerkinKentat& m = merkki(t.n);
  m.geonimi = t.geonimi;
  m.hotspotinfoteksti = t.hotspotinfoteksti;
  // In other editions these four fields keep the defaults that the clearing gave them.
  if (Muuttujat::asiakas == "Geopark") {
    m.hotspotselite = t.hotspotselite;
    m.kategoria = t.kategoria;
    m.wwwdomain = t.wwwdomain;
    m.kuvatiedostonimi = t.kuvatiedostonimi;
  }
  if (t.onkoKamera) {
    m.kamerapienoiskuva = t.kamerapienoiskuva;
    m.kameraosoite = t.kameraosoite;
  }
  m.onkoRinne = t.onkoRinne;
  m.onkoRavintola = t.onkoRavintola;
  m.onkoKamera = t.onkoKamera;
  m.onkoMittari = t.onkoMittari;
  m.vilkutetaan = t.vilkutetaan;
  m.kaynnissa = t.kaynnissa;
  if (t.lampotila) m.lampotila = *t.lampotila;

  auto* sr = obj->get<engine::SpriteRenderer>();
  if (sr && t.naytetaan) sr->enabled = *t.naytetaan;
  // A controller sprite takes precedence over the record's own icon, but only when the record has
  // an icon at all; without one the marker keeps its current sprite.
  if (sr && t.ikoni) sr->sprite = t.ohjaimenSprite ? ohjaimenSprite(*t.ohjaimenSprite) : *t.ikoni;
  if (t.viivaTekstuuri && static_cast<size_t>(t.n) <= viivaObjektit_.size()) {
    if (auto* lr = viivaObjektit_[static_cast<size_t>(t.n) - 1]->get<engine::LineRenderer>())
      lr->material.mainTexture = *t.viivaTekstuuri;
  }

  if (t.tuuliK > 0) {
    const std::string k = std::to_string(t.tuuliK);
    engine::Object* nuoli = scene.find("nuoli" + k);
    m.tuulinuoli = nuoli;
    if (engine::Object* teksti = scene.find("tuuliteksti" + k)) {
      if (auto* tm = teksti->get<engine::TextMesh>()) tm->text = t.tuuliteksti;
      // The text is turned once. tyhjennaMerkki carries this flag over, so once it is false later
      // cycles leave the text alone; repeating the half turns would undo them every second cycle.
      if (m.tuulilukemaflip) {
        teksti->rotate(engine::Vec3::up(), 180);
        teksti->rotate(engine::Vec3::right(), 180);
        m.tuulilukemaflip = false;
      }
    }
    if (t.tuulilukema) m.tuulilukema = *t.tuulilukema;
    // Zero means not measured yet; the distance is then kept for later records and cycles until
    // reset().
    if (tuulinuoliZetaisyys == 0) {
      engine::Object* a = scene.find("Quadtuuli1a");
      engine::Object* b = scene.find("Quadtuuli1b");
      if (a && b) tuulinuoliZetaisyys = (a->position() - b->position()).magnitude();
    }
    if (nuoli) {
      auto alku = nuoliAlku_.find(t.tuuliK);
      // rotate() adds to the current rotation, so the arrow first returns to its starting one.
      // Otherwise readings of 90 and then 100 would leave it turned by 190.
      if (alku != nuoliAlku_.end()) nuoli->setLocalRotation(alku->second);
      m.tuulinuolikallistuspoikkeama = 0;
      nuoli->rotate(engine::Vec3::up(), m.tuulilukema);
    }
  }

  // The placing calls below receive only an index or a marker number, so the record's positions
  // and number must be in these members first.
  haluttuGPS = t.haluttuGPS;
  hissialkuGPS = t.hissialkuGPS;
  hissiloppuGPS = t.hissiloppuGPS;
  haluttuHotspot = t.n;
  bool pidetaan = true;
  try {
    // A record without a position skips placement and is still kept.
    if (!haluttuGPS.empty()) pidetaan = maaritaHotspotPaikka(0);
    const bool viivat = Muuttujat::asiakas == "Kupura" || Muuttujat::asiakas == "Selko";
    if (viivat && t.slot <= 2 && !hissialkuGPS.empty() && !hissiloppuGPS.empty()) {
      // Drawn once per showing, and again when the lift on this number is another one.
      const size_t i = static_cast<size_t>(t.n) - 1;
      // Without a stored pair for this number, muuttui stays false and only hissiviivatasetettu
      // decides whether the line is drawn.
      auto* paat = i < viivanPaat_.size() ? &viivanPaat_[i] : nullptr;
      const bool muuttui = paat && (paat->first != hissialkuGPS || paat->second != hissiloppuGPS);
      if (!hissiviivatasetettu || muuttui) {
        maaritaHotspotPaikka(1);
        maaritaHotspotPaikka(2);
        asetahissiviiva(t.n);
        // Stored last: if an end is unreadable, the exception skips this and the old pair stays,
        // so the new lift is not mistaken for one already drawn.
        if (paat) *paat = {hissialkuGPS, hissiloppuGPS};
      }
    }
  } catch (const NumberFormatError& err) {
    // An unreadable position costs this record only; its marker goes to the next one.
    engine::logWarning("status: unreadable position '" + err.text() + "' in " + t.geonimi);
    return false;
  }
  // A maapiste of exactly zero counts as no ground point and leaves the object where it was. Other
  // values are local to rinnemalli and are converted to world space here.
  if (pidetaan && rinnemalli && !(m.maapiste == engine::Vec3::zero())) {
    obj->setPosition(rinnemalli->transformPoint(m.maapiste));
  }
  return pidetaan;
}

// Must run after the records are applied and before the member hotspotmaara takes the new count,
// since the old count sets how far to clear. With 40 markers, an old count of 30 and a new one of
// 25, it clears 25 to 29; with 25 both times, just 25.
void Hotspotit::piilotaTayttamattomat(const Kasittelytulos& r, int aiempiMaara) {
  const int ensimmainen = std::max(r.hotspotmaara, 1);
  // The marker after the last kept one may hold a record that was not kept.
  const int viimeinen =
      std::min(std::max(aiempiMaara, ensimmainen + 1), static_cast<int>(merkkiObjektit_.size()) + 1);
  for (int n = ensimmainen; n < viimeinen; ++n) {
    tyhjennaMerkki(n);
    engine::Object* o = merkkiObjekti(n);
    if (auto* sr = o->get<engine::SpriteRenderer>()) sr->enabled = false;
    if (auto* c = o->get<engine::SphereCollider>()) c->enabled = false;
  }
  // Indexed directly by marker number, so element 0 is unused.
  std::vector<bool> hissi(viivaObjektit_.size() + 1, false);
  for (const MerkkiTietue& t : r.tietueet) {
    if (t.pidetty && t.slot <= 2 && !t.hissialkuGPS.empty() && !t.hissiloppuGPS.empty() &&
        static_cast<size_t>(t.n) < hissi.size())
      hissi[static_cast<size_t>(t.n)] = true;
  }
  for (size_t k = 1; k <= viivaObjektit_.size(); ++k) {
    if (hissi[k]) continue;
    if (auto* lr = viivaObjektit_[k - 1]->get<engine::LineRenderer>()) lr->enabled = false;
    // Forgetting the ends makes a lift that returns to this number count as changed, so its line
    // is drawn again even between the same two points.
    viivanPaat_[k - 1] = {};
  }
}
