/*
 * Fills the controller's place and road tables from text resources, one stage per frame. Each
 * stage fetches a text with lue, parses it through table_text and stores the rows either in a
 * column of the Testi object or in a static member. It then raises latausvaihe and waits for the
 * next frame. On waking it looks at the skip flag first, so a skip takes effect between stages and
 * not inside one. The ready flag paikattietladattu is set only after the last stage.
 */
#include "app/places/tekstilataus.hpp"

#include <span>
#include <stdexcept>

#include "app/config/number_parser.hpp"
#include "app/controller/testi.hpp"
#include "app/places/table_text.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace {

// Reads a column into its scene-sized array, which then holds exactly the file's rows.
template <class T>
void lueSarake(std::vector<T>& sarake, const std::string& teksti, const std::string& nimi) {
  // lueLuvut runs first and throws when the text has more lines than the column has slots, so this
  // resize can only shrink. With 5 slots and 3 lines, slots 0 to 2 are written and the column ends
  // with size 3.
  sarake.resize(paikat::lueLuvut(teksti, std::span<T>(sarake), nimi));
}

// Works as lueSarake does, but the lines are copied unparsed, so a carriage return before the line
// feed would stay in the name.
void lueNimet(std::vector<std::string>& sarake, const std::string& teksti, const std::string& nimi) {
  sarake.resize(paikat::lueTekstit(teksti, std::span<std::string>(sarake), nimi));
}

// The four extents lines into their floats.
void lueLaajuus(const std::vector<std::string>& rivit, const std::string& nimi, float& pohjoisin, float& itaisin,
                float& etelaisin, float& lantisin) {
  // Rows are counted by line feeds, so a fourth line without one is not counted and the text is
  // rejected here. Lines after the fourth are ignored.
  if (rivit.size() < 4) throw TaulukkoVirhe(nimi + ": " + std::to_string(rivit.size()) + " lines, 4 expected");
  pohjoisin = paikat::lueLuku(rivit[0]);
  itaisin = paikat::lueLuku(rivit[1]);
  etelaisin = paikat::lueLuku(rivit[2]);
  lantisin = paikat::lueLuku(rivit[3]);
}

}  // namespace

// Without an engine the text counts as missing, so both cases end in the same error.
std::string tekstilataus::lue(const std::string& nimi) {
  engine::Engine* e = engine();
  std::optional<std::string> t = e ? e->resources.text(nimi) : std::nullopt;
  if (!t) throw TaulukkoVirhe("table resource \"" + nimi + "\" is missing");
  return std::move(*t);
}

engine::Task tekstilataus::lataatekstit() {
  using T = Testi;
  // Stage 0: the guard, then the road starts into the scratch lines.
  if (T::latausvaihe > 0) co_return;
  // Both lookups may give null: the object may stand in no scene, and the scene may have no such
  // root.
  engine::Object* juuri = object().scene() ? object().scene()->find("Vaarorinne") : nullptr;
  Testi* t = juuri ? juuri->get<Testi>() : nullptr;
  // latausvaihe is still 0 on this way out, so a later start passes the guard and can try again.
  if (!t) {
    engine::logWarning("tekstilataus: no controller on \"Vaarorinne\"; the tables are not loaded");
    co_return;
  }
  std::string teksti = lue(m_tiealku);
  // The split lines are kept in the static aputaulu because they are parsed only in the next
  // stage, after the frame wait.
  T::aputaulu = paikat::tekstirivit(teksti);
  teksti.clear();
  T::latausvaihe = 1;
  co_await engine::nextFrame();

  // The tables are checked as they are written, so a bad stage leaves the earlier ones in
  // place; the controller lives as long as the scene that runs this task.
  if (T::ohitetaanpaikkatiedata == 1) co_return;
  // This check has to come before the loop, which indexes tiealku by line number and has no bound
  // of its own.
  if (T::aputaulu.size() > t->tiealku.size())
    throw TaulukkoVirhe(m_tiealku + ": more lines than the " + std::to_string(t->tiealku.size()) +
                        " rows it is loaded into");
  for (size_t i = 0; i < T::aputaulu.size(); ++i) {
    try {
      // The value is cut toward zero, so "12.7" gives 12 and "-3.9" gives -3. The error thrown
      // here knows only the text, so the handler adds the table and the line, counted from 1.
      t->tiealku[i] = paikat::lueKokonaisluku(T::aputaulu[i]);
    } catch (const NumberFormatError&) {
      throw TaulukkoVirhe(m_tiealku + ": line " + std::to_string(i + 1) + ": no integer \"" + T::aputaulu[i] + "\"");
    }
  }
  t->tiealku.resize(T::aputaulu.size());
  T::aputaulu.clear();
  T::aputaulu.shrink_to_fit();
  T::latausvaihe = 2;
  co_await engine::nextFrame();

  // The fine grid keeps its size: cells the file leaves out have no road.
  if (T::ohitetaanpaikkatiedata == 1) co_return;
  {
    const std::string ruudut = lue(m_tieruudut);
    const size_t n = paikat::lueLuvut(ruudut, std::span<int16_t>(t->tieruudut), m_tieruudut);
    // lueLuvut has already refused a text longer than the grid, so n is at most its size. With 10
    // cells and 7 lines, cells 7 to 9 become -1; a full file leaves an empty range.
    std::fill(t->tieruudut.begin() + static_cast<std::ptrdiff_t>(n), t->tieruudut.end(), int16_t{-1});
  }
  T::latausvaihe = 3;
  co_await engine::nextFrame();

  if (T::ohitetaanpaikkatiedata == 1) co_return;
  lueSarake(t->PaikatN, lue(m_paikatn), m_paikatn);
  T::latausvaihe = 4;
  co_await engine::nextFrame();

  if (T::ohitetaanpaikkatiedata == 1) co_return;
  {
    const std::string e = lue(m_paikate);
    // The added 1 counts the piece after the last line feed, even an empty one: "a\nb\n" logs 3
    // while the column gets 2 rows.
    engine::logDebug("Length: " + std::to_string(paikat::riviMaara(e) + 1));
    lueSarake(t->PaikatE, e, m_paikate);
  }
  T::latausvaihe = 5;
  co_await engine::nextFrame();

  if (T::ohitetaanpaikkatiedata == 1) co_return;
  lueNimet(t->PaikatNimi, lue(m_paikatnimi), m_paikatnimi);
  // The search's lower-case names are made here, behind the loading screen, not at the first key.
  t->paikatNimetPienina.vanhene();
  // This has to follow lueNimet, since it works from the filled name column.
  if (engine::Engine* e = engine()) t->paikatNimetPienina.hae(t->PaikatNimi, e->device.profile.locale);
  T::latausvaihe = 6;
  co_await engine::nextFrame();

  if (T::ohitetaanpaikkatiedata == 1) co_return;
  lueSarake(t->PaikatMittakaava, lue(m_paikatmittakaava), m_paikatmittakaava);
  T::latausvaihe = 7;
  co_await engine::nextFrame();

  if (T::ohitetaanpaikkatiedata == 1) co_return;
  lueSarake(t->PaikatKorkeus, lue(m_paikatkorkeus), m_paikatkorkeus);
  T::latausvaihe = 8;
  co_await engine::nextFrame();

  if (T::ohitetaanpaikkatiedata == 1) co_return;
  lueNimet(t->PaikatTyyppi, lue(m_paikattyyppi), m_paikattyyppi);
  T::latausvaihe = 9;
  co_await engine::nextFrame();

  if (T::ohitetaanpaikkatiedata == 1) co_return;
  // The grid stays as text lines and takes its length from the file, so no scene size limits it.
  T::Koordruud50 = paikat::tekstirivit(lue(m_koordruud50));
  T::Uloimmatkoordinaatit = paikat::tekstirivit(lue(m_uloimmatkoordinaatit));
  lueLaajuus(T::Uloimmatkoordinaatit, m_uloimmatkoordinaatit, T::pohjoisin, T::itaisin, T::etelaisin, T::lantisin);
  T::latausvaihe = 10;
  co_await engine::nextFrame();

  if (T::ohitetaanpaikkatiedata == 1) co_return;
  T::tieNimet = paikat::tekstirivit(lue(m_tienimet));
  T::latausvaihe = 11;
  co_await engine::nextFrame();

  if (T::ohitetaanpaikkatiedata == 1) co_return;
  lueSarake(t->tiekoordN, lue(m_tiekoordN), m_tiekoordN);
  T::latausvaihe = 13;  // this stage has always counted twice
  co_await engine::nextFrame();

  if (T::ohitetaanpaikkatiedata == 1) co_return;
  lueSarake(t->tiekoordE, lue(m_tiekoordE), m_tiekoordE);
  T::latausvaihe = 13;
  co_await engine::nextFrame();

  if (T::ohitetaanpaikkatiedata == 1) co_return;
  lueSarake(t->tiekoordTieInd, lue(m_tiekoordTieInd), m_tiekoordTieInd);
  T::latausvaihe = 14;
  co_await engine::nextFrame();

  if (T::ohitetaanpaikkatiedata == 1) co_return;
  lueSarake(t->tiekoordTieSisJarj, lue(m_tiekoordTieSisJarj), m_tiekoordTieSisJarj);
  T::latausvaihe = 15;
  co_await engine::nextFrame();

  if (T::ohitetaanpaikkatiedata == 1) co_return;
  T::tieKoordruud50 = paikat::tekstirivit(lue(m_tieKoordruud50));
  T::latausvaihe = 16;
  co_await engine::nextFrame();

  if (T::ohitetaanpaikkatiedata == 1) co_return;
  T::tieUloimmatkoordinaatit = paikat::tekstirivit(lue(m_tieUloimmatkoordinaatit));
  lueLaajuus(T::tieUloimmatkoordinaatit, m_tieUloimmatkoordinaatit, T::tiepohjoisin, T::tieitaisin,
             T::tieetelaisin, T::tielantisin);
  // No frame wait separates these three assignments, so the next frame finds all of them set.
  T::paikattietladattu = 1;
  T::kaytylatausrutiini = 1;
  T::latausvaihe = 18;
}
