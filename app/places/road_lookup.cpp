/*
 * Determines the road under the crosshair and draws its line on the terrain. In normal use, with
 * tieruudutustila at -1, tieKeskipisteessa reads the road number from the fine grid tieruudut into
 * naytettavantienNro, and tieviivaGui rebuilds the line when that number changes. With another
 * tieruudutustila the frame goes to tiemaaritys, which searches the road geometry to fill one cell
 * of that grid. Terrain points come from paikat::tieapu, which is given tiekoordx and tiekoordz
 * and answers in tiekoordAB, so each call overwrites the last result.
 */
#include "app/places/road_lookup.hpp"

#include <cmath>

#include "app/config/muuttujat.hpp"
#include "app/controller/scene_helpers.hpp"
#include "app/controller/testi.hpp"
#include "app/places/search_step.hpp"
#include "app/places/table_text.hpp"
#include "app/ui/marker/spritehiiri.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"

namespace tiet {
namespace {

// Most points one line can hold; further points of a longer road are left out.
constexpr int kViivanPisteet = 2000;
constexpr float kViivanNosto = 8;          // model units above the terrain
constexpr float kKorkeusraja = 300;        // model units from zero height: points left out
constexpr float kViivanViive = 0.5f;       // s after a rebuild or the last move
constexpr float kNimenViive = 1;           // s off the roads before the name goes
constexpr float kLiikeViiveenJalkeen = 0.7f;  // s

float nyt(const Testi& t) { return static_cast<float>(t.engine()->clock.realtimeSinceStartup()); }

engine::LineRenderer* viiva(Testi& t) { return t.tieviiva ? t.tieviiva->get<engine::LineRenderer>() : nullptr; }

Tielaajuus laajuus() {
  return {Testi::tiepohjoisin, Testi::tieitaisin, Testi::tieetelaisin, Testi::tielantisin};
}

// Parses the grid's text lines once and keeps the numbers; a differing line count triggers a new
// parse.
const std::vector<int>& ruudukko(Testi& t) {
  if (t.tieruudukkoLuvut.size() != Testi::tieKoordruud50.size()) {
    t.tieruudukkoLuvut.clear();
    for (const std::string& s : Testi::tieKoordruud50) t.tieruudukkoLuvut.push_back(paikat::lueKokonaisluku(s));
  }
  return t.tieruudukkoLuvut;
}

Tieverkko verkko(Testi& t) {
  return {t.tiekoordN, t.tiekoordE, t.tiekoordTieInd, t.tiekoordTieSisJarj, Testi::tieNimet, ruudukko(t), laajuus()};
}

// Overwrites tiekoordx, tiekoordz and tiekoordAB, so the caller must have finished with them.
void pallo(Testi& t, engine::Object* p, float e, float n) {
  if (!p) return;
  Testi::tiekoordx = e;
  Testi::tiekoordz = n;
  paikat::tieapu(t);
  p->setPosition(Testi::tiekoordAB);
}

}  // namespace


void tiemaaritys(Testi& t) {
  Testi::tiekoordx = Testi::tieruutupiste.x;
  Testi::tiekoordz = Testi::tieruutupiste.y;
  paikat::tieapu(t);
  // A zero vector is taken as no terrain at the cell's centre; the cell then keeps the -1 set by
  // tieKeskipisteessa.
  if (!(Testi::tiekoordAB == engine::Vec3::zero()) && t.rinnoramuuttuja) {
    t.tieetsinimipaikka = t.rinnoramuuttuja->inverseTransformPoint(Testi::tiekoordAB);
    const Tieverkko v = verkko(t);
    Tieosuma o = lahinTie(v, t.tieetsinimipaikka.x, t.tieetsinimipaikka.z, Testi::naytaTienNimi, t.tiehaku);
    if (o.tie >= 0) {
      pallo(t, t.tiepalloA, v.E[static_cast<size_t>(o.riviA)], v.N[static_cast<size_t>(o.riviA)]);
      pallo(t, t.tiepalloB, v.E[static_cast<size_t>(o.riviB)], v.N[static_cast<size_t>(o.riviB)]);
      const size_t c = static_cast<size_t>(Testi::tieruudutustila);
      // Cells are 16-bit, so road numbers must not exceed 32767.
      if (Testi::tieruudutustila >= 0 && c < t.tieruudut.size()) t.tieruudut[c] = static_cast<int16_t>(o.tie);
    }
  }
  // Set even when no road was found: the precompute waits for this number before it moves to the
  // next cell.
  Testi::tieruudutusvalmis = Testi::tieruudutustila;
}

void tieKeskipisteessa(Testi& t) {
  if (Testi::tieruudutustila != -1) {
    for (engine::Object* p : {t.tiepalloA, t.tiepalloB})
      if (p) {
        p->setLocalPosition(engine::Vec3::zero());
        piilota(p);
      }
    const size_t c = static_cast<size_t>(Testi::tieruudutustila);
    // Cleared before the search, so a cell without a result reads as no road.
    if (Testi::tieruudutustila >= 0 && c < t.tieruudut.size()) t.tieruudut[c] = -1;
    tiemaaritys(t);
    return;
  }
  // A smallest n of 0 is taken as extents that are not set.
  if (Testi::tieetelaisin == 0 || !t.rinnoramuuttuja) return;
  Testi::naytettavantienNro = -1;
  if (Testi::hitsadetys.osui) {
    t.aputiekohta = t.rinnoramuuttuja->inverseTransformPoint(Testi::hitsadetys.point);
    const Tielaajuus l = laajuus();
    const float n = t.aputiekohta.z, e = t.aputiekohta.x;
    int ruutu = paikat::hienoRuutu(n, e, {l.pohjoisin, l.itaisin, l.etelaisin, l.lantisin}, Testi::tieruudutNmaara,
                                   Testi::tieruudutEmaara);
    const long kaikki = static_cast<long>(Testi::tieruudutNmaara) * Testi::tieruudutEmaara;
    // The table can be shorter than the grid, so the index is checked against both.
    if (ruutu >= 0 && ruutu < kaikki && static_cast<size_t>(ruutu) < t.tieruudut.size()) {
      // An empty cell away from the edges borrows from its neighbours, ring by ring. The returned
      // cell is used as an index without another check, so it must lie inside the table.
      if (t.tieruudut[static_cast<size_t>(ruutu)] == -1 && kaukanaReunoista(n, e, l))
        ruutu = rengashaku(t.tieruudut, ruutu, Testi::tieruudutEmaara, renkaidenRaja(t.etaisyyssuhde), t.zaputiekerroin);
      const int k = t.tieruudut[static_cast<size_t>(ruutu)];
      if (k >= 0 && static_cast<size_t>(k) < Testi::tieNimet.size() && !t.paikannusajoOnOff && t.malliajo == 0) {
        Testi::naytaTienNimi = Testi::tieNimet[static_cast<size_t>(k)];
        Testi::tienimiviiveaika = 0;
        Testi::naytettavantienNro = k;
        // Finding any other road lifts the block on the blocked one.
        if (k != Testi::estoNaytettavantienNro) Testi::estoNaytettavantienNro = -1;
      }
    }
    t.ruututie = static_cast<float>(ruutu);
  }
  // Stamped only while it is 0, so later frames off the roads do not push the time forward.
  if (Testi::naytettavantienNro == -1 && Testi::tienimiviiveaika == 0) Testi::tienimiviiveaika = nyt(t);
}

void tieviivaGui(Testi& t) {
  engine::LineRenderer* l = viiva(t);
  if (!l || !t.tieviiva) return;
  const int k = Testi::naytettavantienNro;
  const float aika = nyt(t);
  if (k >= 0 && t.malliajo == 0 && k != t.viivaNaytettavantienNro) {
    Testi::tieviivaAika = aika;
    t.viivaNaytettavantienNro = k;
    // Hidden during the rebuild; the kViivanViive test below shows it again.
    l->enabled = false;
    l->setPositionCount(kViivanPisteet);
    // Index of the last point set, so -1 means none. Three points leave it at 2, and the final
    // count is 2 + 1 = 3.
    t.apuvertexmaara = -1;
    // A road number without a start row begins at the table's end, so the loop does not run and
    // the line gets no points.
    const size_t alku = static_cast<size_t>(k) < t.tiealku.size() ? static_cast<size_t>(t.tiealku[static_cast<size_t>(k)]) : t.tiekoordN.size();
    size_t askeleet = 0;
    // Follows the row links in tiekoordTieSisJarj until a negative one. The step count ends the
    // walk if the links form a loop.
    for (size_t r = alku; r < t.tiekoordN.size() && askeleet++ <= t.tiekoordN.size();) {
      Testi::tiekoordx = t.tiekoordE[r];
      Testi::tiekoordz = t.tiekoordN[r];
      paikat::tieapu(t);
      const engine::Vec3 p = Testi::tiekoordAB;
      // A point too far from zero height is skipped, but the walk goes on to the next row.
      if (t.rinnoramuuttuja && std::fabs(t.rinnoramuuttuja->inverseTransformPoint(p).y) < kKorkeusraja &&
          t.apuvertexmaara + 1 < kViivanPisteet) {
        ++t.apuvertexmaara;
        l->setPosition(t.apuvertexmaara, t.tieviiva->inverseTransformPoint(p) + engine::Vec3{0, kViivanNosto, 0});
      }
      const int seuraava = r < t.tiekoordTieSisJarj.size() ? t.tiekoordTieSisJarj[r] : -2;
      if (seuraava < 0) break;
      r = static_cast<size_t>(seuraava);
    }
    l->setPositionCount(t.apuvertexmaara + 1);
  } else if (k == t.viivaNaytettavantienNro && k != Testi::estoNaytettavantienNro && Testi::tieviivaAika == 0) {
    // The crosshair is back on the road whose line is already built, so showing it is enough.
    l->enabled = true;
  }
  // tieviivaAika above 0 means the line is waiting to be shown; 0 means the wait is over.
  if (Testi::tieviivaAika > 0 && aika - Testi::tieviivaAika > kViivanViive) {
    Testi::tieviivaAika = 0;
    if (k != Testi::estoNaytettavantienNro) l->enabled = true;
  }
  const float viive = Testi::tienimiviiveaika;
  if (!Spritehiiri::hotspotJolleTekstiEsilla.empty() || k == Testi::estoNaytettavantienNro ||
      (viive > 0 && aika - viive > kNimenViive && Testi::liikutettuframessaviimeksi - viive > kLiikeViiveenJalkeen)) {
    Testi::naytaTienNimi = "";
    // Back at 0, the time is stamped anew by the next frame off the roads.
    Testi::tienimiviiveaika = 0;
    l->enabled = false;
  }
}

}  // namespace tiet
