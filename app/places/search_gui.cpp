// The GUI pass's part of the place search: the search icon, the clear cross and the query
// field with their presses, and the labels of the chosen places on the map.
#include <string>
#include <string_view>

#include "app/controller/testi.hpp"
#include "app/places/places_feel.hpp"
#include "app/places/search_step.hpp"
#include "app/view/view.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/text/utf8.hpp"

namespace paikat {

namespace {

constexpr int kHakuPainike = 21, kTyhjennysPainike = 22;
// Image names, made once: a pass builds no string.
const std::string kHakukuva = "tekstuuri_paikkahaku", kRuksikuva = "tekstuuri_paikkahakuruksi";

// Sizes are divided by the density, so a value not yet set, or not positive, counts as 1.
float tiheys() { return Testi::nayttotiheyskerroin > 0 ? Testi::nayttotiheyskerroin : 1; }

// Looks for the codes anywhere in the type text; a hit only makes the label italic.
bool vesinimi(std::string_view tyyppi) {
  for (std::string_view k : {"400", "410", "415", "420", "425", "430", "435"})
    if (tyyppi.find(k) != std::string_view::npos) return true;
  return false;
}

// The label styles, made once per density so that a pass copies no style.
struct Merkkityylit {
  float d = 0;
  engine::GuiStyle valkoinen, valkoinenKursiivi, lihava, kursiivi, kentta, kuva;
};
Merkkityylit& tyylit(float d) {
  static Merkkityylit s;
  // The density starts at 0, which tiheys never returns, so the first call builds the styles;
  // later calls rebuild them only when the density changes.
  if (s.d != d) {
    s.d = d;
    engine::GuiStyle pohja;
    pohja.fontSize = static_cast<int>(feel::kMerkki / d);
    pohja.background = "mt_blur";
    pohja.alignment = engine::TextAnchor::MiddleCenter;
    pohja.fontStyle = engine::FontStyle::Bold;
    // Each style is copied from one finished above it, so the order of these assignments matters.
    s.lihava = pohja;
    s.lihava.textColor = {0.5f, 0.3f, 1, 1};
    s.kursiivi = s.lihava;
    s.kursiivi.fontStyle = engine::FontStyle::Italic;
    s.valkoinen = pohja;
    s.valkoinen.textColor = {1, 1, 1, 1};
    s.valkoinenKursiivi = s.valkoinen;
    s.valkoinenKursiivi.fontStyle = engine::FontStyle::Italic;
    s.kuva = engine::GuiStyle{};
    s.kentta = engine::GuiStyle{};
    s.kentta.fontSize = static_cast<int>(18 / d);
    s.kentta.wordWrap = true;
    s.kentta.background = "mt_boxtausta";
    s.kentta.alignment = engine::TextAnchor::MiddleLeft;
    s.kentta.textColor = {0, 0, 0, 1};
    s.kentta.padding = 6 / d;
  }
  return s;
}

}  // namespace

// Draws the icon, the cross and the query field, and handles a press noted in painettupainike
// before drawing, so the cross disappears in the same pass that clears the results.
void hakukentta(Testi& t) {
  if (!view::onPainos("Geopark") || t.extrapainikkeetnakyvissa || Testi::ohjenakyvissa) return;
  // The loading box, drawn earlier in the pass, stays on top until the tables are ready.
  if (Testi::kaytylatausrutiini != 1) return;
  engine::Engine& e = *t.engine();
  const float d = tiheys();
  const engine::Rect S = e.device.profile.safeAreaOrScreen();
  const engine::GuiRect& logo = Testi::logopainalluskoordinaatit;
  const engine::GuiRect kuvake{S.x + 1 / d, logo.y + logo.height + feel::kKuvakeVali / d, feel::kKuvake / d,
                               feel::kKuvake / d};
  Testi::paikkahakupainalluskoordinaatit = kuvake;
  engine::Gui& gui = e.gui;

  if (t.painettupainike == kTyhjennysPainike || t.painettupainike == kHakuPainike) {
    const bool avaa = t.painettupainike == kHakuPainike;
    // The press is used up here; otherwise every later pass would clear the results and open the
    // keyboard again.
    t.painettupainike = 0;
    Testi::ajettupaikkaanInd = -1;
    Testi::ajettupaikkaanMontako = -1;
    Testi::ajettupaikkaanNimi.clear();
    // -1 means no chosen places: it hides the cross and leaves karttamerkit no labels to draw,
    // though the old places stay in their vectors.
    t.foundpaikatMaara = -1;
    if (avaa) {
      if (t.ekahaku == 1) {
        t.apukeyboard = &e.input.openKeyboard(Testi::koordtiedot);
        t.apukeyboard->selectionStart = 1;
        t.apukeyboard->selectionLength = feel::kKehoteValinta;
      } else {
        // The first opening shows the prompt wholly selected, so typing replaces it. The time
        // noted here lets paikkahakuSyote remove a prompt that is still there later.
        const std::string kehote = Testi::kielivalinta == 1 ? "Syötä paikannimi" : "Type location";
        t.apukeyboard = &e.input.openKeyboard(kehote);
        t.apukeyboard->selectionStart = 0;
        t.apukeyboard->selectionLength = static_cast<int>(engine::text::charCount(kehote));
        t.ekahakuaika = view::nyt(t);
        t.ekahaku = 1;
      }
    }
  }

  const Merkkityylit& s = tyylit(d);
  gui.imageButton(kuvake, kHakukuva, &s.kuva);
  if (t.foundpaikatMaara != -1) {
    const engine::GuiRect ruksi{kuvake.x + 15 / d, kuvake.y + kuvake.height - 52 / d, feel::kRuksi / d, feel::kRuksi / d};
    Testi::paikkahakupainallusruksikoordinaatit = ruksi;
    gui.imageButton(ruksi, kRuksikuva, &s.kuva);
  }
  const engine::GuiRect kentta{kuvake.x, kuvake.y + feel::kKuvake / d, kuvake.width, kuvake.height};
  // The field edits the query itself; paikkahakuSyote notices the change by comparing it with the
  // last searched text.
  gui.textFieldInPlace(kentta, Testi::koordtiedot, -1, &s.kentta);
}

// Labels the chosen places and serves a request for the next one by starting a flight to it.
void karttamerkit(Testi& t) {
  if (!view::onPainos("Geopark") || Testi::paikattietladattu != 1 || Testi::tieruudutustila != -1) return;
  if (!t.rinnoramuuttuja || !t.MyCamera) return;
  const engine::Camera* kamera = t.MyCamera->get<engine::Camera>();
  if (!kamera) return;
  int seuraava = 0;
  if (Testi::seuraavapaikka) {
    seuraava = Testi::ajettupaikkaanInd + 1;
    // foundpaikatMaara is the last index, not a count: with three places it is 2, so after place 2
    // the next is 3, which wraps to 0. After a clear, -1 also leads to 0.
    if (seuraava > t.foundpaikatMaara) seuraava = 0;
  }
  // While the result panel is open no label is drawn, and a request for the next place waits until
  // it closes.
  if (Testi::scrollteksti != 0 || !Testi::naytetaankopaikat) return;
  engine::Gui& gui = t.engine()->gui;
  const float d = tiheys();
  const Merkkityylit& s = tyylit(d);
  const float H = static_cast<float>(view::korkeus(t));
  // With no chosen places this is -1 and the loop does not run; the vector's size also bounds it.
  const int n = std::min(t.foundpaikatMaara, static_cast<int>(t.foundpaikat.size()) - 1);
  for (int i = 0; i <= n; ++i) {
    const auto k = static_cast<size_t>(i);
    if (t.foundpaikat[k] == engine::Vec3::zero()) continue;
    // The places are kept in the model's local space, so the labels follow the model when it moves
    // or turns.
    const engine::Vec3 maailma = t.rinnoramuuttuja->transformPoint(t.foundpaikat[k]);
    const engine::Vec3 ruutu = kamera->worldToScreenPoint(maailma);
    // This comes before the test for points behind the camera, so a place out of view can still be
    // flown to.
    if (Testi::seuraavapaikka && i == seuraava) {
      t.malliajo = 6;
      t.halutaanpainallusajo = true;
      t.haluttuajokohde = maailma;
      t.hakuapupaikka = t.foundpaikat[k];
      Testi::ajettupaikkaanInd = seuraava;
      Testi::seuraavapaikka = false;
      t.halutaanpainallusajoAika = view::nyt(t);
    }
    if (ruutu.z <= 0) continue;  // behind the camera
    // Screen y is turned over to run downwards and the 100 by 20 box is centred on the point: with
    // H 1000, a point at (300, 400) gives a box from (250, 590) to (350, 610).
    const engine::GuiRect r{ruutu.x - 50, H - ruutu.y - 10, 100, 20};
    const bool vesi = vesinimi(t.foundpaikattyyppi[k]);
    // The white copy, shifted up and left, is drawn first so that it shows as an edge behind the
    // coloured text.
    gui.label({r.x - 1 / d, r.y - 1 / d, r.width, r.height}, t.foundpaikatnimi[k], vesi ? &s.valkoinenKursiivi : &s.valkoinen);
    gui.label(r, t.foundpaikatnimi[k], vesi ? &s.kursiivi : &s.lihava);
  }
}

// The labels come first, so the icon and the field are drawn over them.
void paikkahakuGui(Testi& t) {
  karttamerkit(t);
  hakukentta(t);
}

}  // namespace paikat
