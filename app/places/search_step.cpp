/*
 * Takes the keyboard's text as the query, decides whether a search is due and runs it, filling the
 * shared result lists, the chosen places and the result buttons. A pressed button then either
 * makes one name the query and starts a flight, or changes the filter and asks for another search.
 * The search and the press share tieapu, which reads its position from tiekoordx and tiekoordz and
 * leaves the answer in tiekoordAB, so that must be read before the next drop.
 */
#include "app/places/search_step.hpp"

#include <algorithm>

#include "app/config/muuttujat.hpp"
#include "app/config/number_parser.hpp"
#include "app/controller/terrain_drop.hpp"
#include "app/controller/testi.hpp"
#include "app/places/places_feel.hpp"
#include "app/places/search.hpp"
#include "app/status/category_menu.hpp"
#include "app/view/view.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/components.hpp"

namespace paikat {

namespace {

constexpr int kPaikkalento = 6;  // focus flight kind: a chosen place
const engine::Color kHarmaa{0.5f, 0.5f, 0.5f, 1};
const engine::Color kMusta{0, 0, 0, 1};

// The button's own label is preferred, then the first text among its direct children; null when
// there is neither.
engine::UiText* painikkeenTeksti(engine::Object& painike) {
  if (auto* b = painike.get<engine::UiButton>())
    if (engine::UiText* l = b->label()) return l;
  for (engine::Object* c : painike.children())
    if (auto* l = c->get<engine::UiText>()) return l;
  return nullptr;
}

// A null button is ignored, and a null colour leaves the text's colour as it is.
void asetaTeksti(engine::Object* painike, const std::string& teksti, const engine::Color* vari = nullptr) {
  if (!painike) return;
  if (engine::UiText* l = painikkeenTeksti(*painike)) {
    l->text = teksti;
    if (vari) l->color = *vari;
  }
}

// Every descendant's rect gets the same shift, and each call adds to the last, so a button must be
// moved only once.
void siirraAlas(engine::Object& o, float dy) {
  if (auto* r = o.get<engine::UiRect>()) r->rect.y -= dy;
  for (engine::Object* c : o.children()) siirraAlas(*c, dy);
}

// A flight to the chosen place at world point p (kind 6 of the focus flight).
void lennaPaikkaan(Testi& t, engine::Vec3 p) {
  t.malliajo = kPaikkalento;
  t.halutaanpainallusajo = true;
  t.haluttuajokohde = p;
  t.hakuapupaikka = t.rinnoramuuttuja ? t.rinnoramuuttuja->inverseTransformPoint(p) : p;
  t.halutaanpainallusajoAika = view::nyt(t);
}


std::string locale(const Testi& t) {
  const engine::Engine* e = t.engine();
  return e ? e->device.profile.locale : std::string(engine::text::kDefaultLocale);
}

// Searches when the query has at least three characters, otherwise only drops the results. With
// paivita false the places and lists are renewed, but the panel, the buttons and the label switch
// stay as they are.
void haku(Testi& t, bool paivita) {
  const std::string& kysely = Testi::koordtiedot;
  const bool haetaan = engine::text::charCount(kysely) > 2;
  t.foundpaikatMaara = -1;
  if (haetaan) {
    t.hakuq = engine::text::toLower(kysely, locale(t));
    Hakutulos edellinen;
    // The lists are moved into the search and back again, which spares copying them; until they
    // return the shared ones must not be read.
    edellinen.loydot = std::move(Testi::paikkahakuloydot);
    edellinen.maara = std::move(Testi::paikkahakuloydotmaara);
    edellinen.gps = std::move(Testi::paikkahakuloydotGPS);
    edellinen.tyyppi = std::move(Testi::paikkahakuloydotTyyppi);
    const Paikkataulu taulu{t.PaikatN, t.PaikatE, t.PaikatNimi, t.PaikatTyyppi,
                            t.paikatNimetPienina.hae(t.PaikatNimi, locale(t))};
    Hakutulos r = paikkahaku(
        taulu, t.hakuq, t.hakuehto,
        [&t](float e, float n) -> std::optional<engine::Vec3> {
          Testi::tiekoordx = e;
          Testi::tiekoordz = n;
          tieapu(t);
          // A zero vector is tieapu's sign for no hit, so the place is left out of the search.
          if (Testi::tiekoordAB == engine::Vec3::zero() || !t.rinnoramuuttuja) return std::nullopt;
          return t.rinnoramuuttuja->inverseTransformPoint(Testi::tiekoordAB);
        },
        std::move(edellinen));
    Testi::paikkahakuloydot = std::move(r.loydot);
    Testi::paikkahakuloydotmaara = std::move(r.maara);
    Testi::paikkahakuloydotGPS = std::move(r.gps);
    Testi::paikkahakuloydotTyyppi = std::move(r.tyyppi);
    Testi::paikkahakuloytomaara = r.loytomaara;
    t.foundpaikat = std::move(r.valitut);
    t.foundpaikatnimi = std::move(r.valitutNimi);
    t.foundpaikattyyppi = std::move(r.valitutTyyppi);
    // Stored as the last index: three places give 2, none gives -1.
    t.foundpaikatMaara = static_cast<int>(t.foundpaikat.size()) - 1;
    if (t.foundpaikatMaara >= 0) Testi::ajettupaikkaanMontako = t.foundpaikatMaara;
  } else {
    Testi::paikkahakuloytomaara = -1;
  }
  // Set before the buttons are filled, because Asetapaikkahakupainikkeet closes the panel again
  // when nothing was found.
  if (haetaan && paivita) Testi::scrollteksti = 1;
  Testi::KategoriaVaiPaikkahaku = 2;
  if (paivita) {
    if (engine::Object* p = t.object().scene()->find("3DPanel"))
      if (auto* sv = p->get<engine::ScrollView>()) sv->verticalNormalizedPosition = 1;
    Asetapaikkahakupainikkeet(t, true);
  }
}

}  // namespace

// Drops a plane position onto the shown terrain with a ray along the model's own downward
// direction, so a tilted model is still hit at the right place. The named model's colliders are
// tried first and the large model's set only after a miss.
void tieapu(Testi& t) {
  // Cleared before the cast, so that a miss leaves zero and not the previous hit.
  Testi::tiekoordAB = engine::Vec3::zero();
  t.raycastosuma = false;
  engine::Object& malli = t.object();
  engine::Scene& s = *malli.scene();
  const engine::Vec3 paikallinen{Testi::tiekoordx, feel::kLuotainKorkeus, Testi::tiekoordz};
  if (t.quadt) t.quadt->setLocalPosition(paikallinen);
  const engine::Ray ray(malli.transformPoint(paikallinen), -malli.up());
  if (t.quadt) t.quadt->setPosition({0, -20, 0});
  engine::RaycastHit hit;
  // Each collider is switched on for its cast and back to what it was after it.
  auto kokeile = [&](const std::vector<engine::Collider*>& cs) {
    static std::vector<char> oli;  // kept: the banner's labels cast every frame
    oli.resize(cs.size());
    // All states are saved and all colliders enabled before the one cast over the whole set;
    // colliders normally off can then be hit, and get their own state back whatever the result.
    for (size_t i = 0; i < cs.size(); ++i) {
      oli[i] = cs[i]->enabled;
      cs[i]->enabled = true;
    }
    const bool osui = engine::physics::raycast(cs, ray, hit, feel::kLuotainPituus);
    for (size_t i = 0; i < cs.size(); ++i) cs[i]->enabled = oli[i] != 0;
    return osui;
  };
  const std::string& nyt = Muuttujat::NytMalli.value_or("");
  if (view::onPainos("Geopark") && nyt != "Orvanto") {
    if (const engine::Object* o = s.find(nyt))
      for (engine::Collider* c : o->collidersInChildren()) {
        const bool oli = c->enabled;
        c->enabled = true;
        t.raycastosuma = osuuYhteen(c, ray, hit, feel::kLuotainPituus);
        c->enabled = oli;
        // The first collider hit ends the search, after its own state has been restored.
        if (t.raycastosuma) break;
      }
  }
  if (!t.raycastosuma) t.raycastosuma = kokeile(t.IsomalliColliderjoukko);
  if (t.raycastosuma) Testi::tiekoordAB = hit.point;
}

// One step of the search input: it tidies the prompt, moves the result buttons once, copies new
// keyboard text into the query and searches if the query or the model has changed.
void paikkahakuSyote(Testi& t) {
  engine::Engine& e = *t.engine();
  const float nyt = view::nyt(t);
  // A position field of the extra buttons that opens the keyboard takes it from the search.
  if (t.nappaimistonKentta != 0) t.apukeyboard = nullptr;
  engine::ScreenKeyboard* kb = t.apukeyboard;

  if (kb && t.ekahakuaika > 0 && nyt - t.ekahakuaika > feel::kKehoteAika) {
    // Zeroing the time makes this happen once per first opening; what the user typed around the
    // prompt is kept.
    t.ekahakuaika = 0;
    kb->text = ilmanKehotetta(kb->text);
  }

  if (t.buttonitsiirretty == 1) {
    t.buttonitsiirretty = 2;
  } else if (t.buttonitsiirretty == 0 && Testi::testi_start) {
    // The shift grows with the index, which spreads the buttons: button 3 moves by kPainikeSiirto
    // plus three times kPainikeVali.
    for (size_t i = 0; i < t.buttonit.size(); ++i)
      if (t.buttonit[i]) siirraAlas(*t.buttonit[i], feel::kPainikeSiirto + feel::kPainikeVali * static_cast<float>(i));
    t.buttonitsiirretty = 1;
  }

  // The text is compared with the keyboard's own last text, not with the query, so a name set by a
  // result button stays until the keyboard's text really changes.
  if (kb && kb->text != t.koordkopio) {
    t.koordkopio = Testi::koordtiedot = kb->text;
    t.hakuehto = 2;
  }

  // The prompt texts are never searched.
  auto uusiKysely = [&e] {
    if (Testi::koordtiedot == Testi::viimeisinpaikkahaku) return false;
    const std::string pieni = engine::text::toLower(Testi::koordtiedot, e.device.profile.locale);
    return !engine::text::contains(pieni, "syötä p") && !engine::text::contains(pieni, "type l");
  };
  if (!Testi::mallimuuttuiPaikkapaivitys && !uusiKysely()) return;
  // Worked out before the two lines below overwrite the flag and the last query it reads. During a
  // flight to a place, or when the same query is repeated for a changed model, the panel is not
  // reopened and the labels stay on.
  const bool paivita = !(t.malliajo == kPaikkalento ||
                         (Testi::mallimuuttuiPaikkapaivitys && Testi::koordtiedot == Testi::viimeisinpaikkahaku));
  Testi::mallimuuttuiPaikkapaivitys = false;
  Testi::viimeisinpaikkahaku = Testi::koordtiedot;
  haku(t, paivita);
}

// Fills the buttons from the result lists, button i from slot i, and hides the rest. The labels go
// off until a result button is pressed.
void Asetapaikkahakupainikkeet(Testi& t, bool) {
  Testi::naytetaankopaikat = false;
  const int n = Testi::paikkahakuloytomaara;
  const std::string q = engine::text::toLower(Testi::koordtiedot, locale(t));
  auto painike = [&t](int i) { return static_cast<size_t>(i) < t.buttonit.size() ? t.buttonit[static_cast<size_t>(i)] : nullptr; };
  auto maara = [](size_t s) {
    return s < Testi::paikkahakuloydotmaara.size() ? std::to_string(maaraLukuna(Testi::paikkahakuloydotmaara[s])) : "0";
  };
  if (engine::text::charCount(q) < 3) {
    asetaTeksti(painike(0), "Sisältää " + q);
  } else if (n <= 0) {
    asetaTeksti(painike(0), "Alkaa" + q + " (0)");
  } else {
    // The two loops meet without overlap: with n = 4 buttons 0 to 4 are shown and 5 to 59 hidden.
    // With n = -1 only button 0 is left, for the heading.
    for (int i = 0; i < std::min(kHakupaikat - 1, n + 1); ++i) {
      engine::Object* b = painike(i);
      if (!b) continue;
      b->setActive(true);
      if (i == 0) asetaTeksti(b, "Sisältää " + q + " (" + maara(0) + ")", &kHarmaa);
      else if (i == 1) asetaTeksti(b, "Alkaa " + q + " (" + maara(1) + ")", &kHarmaa);
      else asetaTeksti(b, Testi::paikkahakuloydot[static_cast<size_t>(i)], &kMusta);
    }
  }
  for (int i = std::min(kHakupaikat - 1, std::max(1, n + 1)); i < kHakupaikat; ++i)
    if (engine::Object* b = painike(i)) b->setActive(false);
  if (n <= 0) Testi::scrollteksti = 0;
}

// A press on the panel itself just closes it, and category lists get the press before the search
// does. Buttons 0 and 1 choose the filter; higher ones choose the name in the slot of the same
// number.
void napsautettuButton(Testi& t, const std::string& nimi) {
  if (nimi == "3DPanel" || nimi == "3DText") {
    Testi::scrollteksti = 0;
    return;
  }
  // A category list keeps its panel open; the flight to the marker closes it.
  if (kategoria::napsautettuButton(t, nimi)) return;
  const int i = kategoria::painikkeenNumero(nimi);
  if (i > 1 && i < kHakupaikat && static_cast<size_t>(i) < Testi::paikkahakuloydot.size()) {
    const auto s = static_cast<size_t>(i);
    const std::string paikka = Testi::paikkahakuloydot[s];
    t.hakuehto = 2;
    Testi::koordtiedot = paikka;
    // The chosen place counts as index 0, so the next request in karttamerkit goes on to place 1,
    // or back to 0 if there is no other.
    Testi::ajettupaikkaanInd = 0;
    Testi::ajettupaikkaanNimi = paikka;
    Testi::naytetaankopaikat = true;
    const std::string& gps = Testi::paikkahakuloydotGPS[s];
    const size_t risuaita = gps.find('#');
    try {
      // Thrown into the handler below, so a position without '#' is logged like an unreadable
      // number. The query and labels are already set by then; only the flight is lost.
      if (risuaita == std::string::npos) throw NumberFormatError(gps);
      Testi::tiekoordx = Testi::muunnaDesimaaliksi(std::string_view(gps).substr(0, risuaita));
      Testi::tiekoordz = Testi::muunnaDesimaaliksi(std::string_view(gps).substr(risuaita + 1));
      tieapu(t);
      if (Testi::tiekoordAB == engine::Vec3::zero())
        engine::logInfo("place search: \"" + paikka + "\" is not on the model shown; no flight");
      else
        lennaPaikkaan(t, Testi::tiekoordAB);
    } catch (const NumberFormatError& e) {
      engine::logWarning(std::string("place search: ") + e.what());
    }
  } else if (i == 0 || i == 1) {
    t.hakuehto = i;
    // Asks for a new search although the query is the same, since only the filter changed.
    // paikkahakuSyote then sees an unchanged query and leaves the panel closed and the labels on.
    Testi::mallimuuttuiPaikkapaivitys = true;
    Testi::naytetaankopaikat = true;
  }
  // Labels are drawn only while this is 0, so closing the panel also lets them appear.
  Testi::scrollteksti = 0;
}

}  // namespace paikat
