// The bottom bar: Home, Rotate/Drag, Measure and My Location/Compass with their labels. A
// press shows the button's orange image for a moment; a press that comes while it is orange
// waits in the press number and acts when the image turns normal.
#include "app/controller/testi.hpp"
#include "app/status/hotspotit.hpp"
#include "app/ui/menu.hpp"
#include "app/ui/texts.hpp"
#include "app/view/view.hpp"
#include "engine/gui/gui.hpp"

namespace ui {

namespace {

// Turns the mode flags into four button descriptions, lets the waiting press act on at most one of
// them, then draws images and labels. The descriptions are built before the press changes a flag,
// so the pass that switches a mode still draws the old image and label, and the new ones come with
// the next pass. A press that acts sets the orange value and its deadline together; oranssina
// reads both, here and for the corner button.
constexpr int kKoti = 1, kKiertoRaahaus = 2, kMittaus = 3, kPaikKomp = 4;

struct Painike {
  float x;  // from the centre, n/k
  const std::string* kuva;
  const std::string* oranssi;
  int oranssiArvo;  // keltAlapainike while the orange image shows
  const teksti::Kaksikielinen* nimi;
};

}  // namespace

// The deadline itself counts as normal: with keltAlapainikeAika at 12.5 the image is orange at
// 12.4 and normal at 12.5.
bool oranssina(int keltAlapainike, float keltAlapainikeAika, float nyt, int arvo) {
  return keltAlapainike == arvo && nyt < keltAlapainikeAika;
}

void alapalkki(Valikko& v) {
  Testi& t = v.t;
  const bool raahaus = t.todellinenraahausOnOff;
  const bool yksi = Testi::mittausOnOff && !t.monimittaus;
  const Painike koti{-210, &t.tekstuuri_koti, &t.tekstuuri_koti_or, 2, &teksti::kAlkuun};
  // A press stores the orange value of the entry that the changed flag selects next: with raahaus
  // set it stores 3, which belongs to the entry used once the flag is clear. The measuring and
  // location pairs work the same way.
  const Painike kierto = raahaus ? Painike{-100, &t.tekstuuri_kierto, &t.tekstuuri_raahaus_or, 4, &teksti::kKierto}
                                 : Painike{-100, &t.tekstuuri_raahaus, &t.tekstuuri_kierto_or, 3, &teksti::kRaahaus};
  const Painike mitta = yksi ? Painike{10, &t.tekstuuri_monimittaus, &t.tekstuuri_mittaus_or, 5, &teksti::kMonimittaus}
                             : Painike{10, &t.tekstuuri_mittaus, &t.tekstuuri_monimittaus_or, 6, &teksti::kMittaus};
  const Painike paik = t.paikannusVaistuuri
                           ? Painike{120, &t.tekstuuri_paikannus, &t.tekstuuri_paikkomp_or, 8, &teksti::kOmaSijainti}
                           : Painike{120, &t.tekstuuri_paikkomp, &t.tekstuuri_paikannus_or, 7, &teksti::kKompassi};

  // The press of this pass, when its button shows its normal image.
  const int p = t.painettupainike;
  // The help screen holds a press back too: the number stays set here, so a later pass can still
  // act on it.
  auto toimii = [&](int nro, const Painike& b) {
    return p == nro && !Testi::ohjenakyvissa && !oranssina(t.keltAlapainike, t.keltAlapainikeAika, v.nyt, b.oranssiArvo);
  };
  bool toimi = true;
  if (toimii(kKoti, koti)) {
    t.keltAlapainike = 2;
    view::kotiPyynto(t);
  } else if (toimii(kKiertoRaahaus, kierto)) {
    Hotspotit::paikkatiedotluettu = true;
    t.raahausOnOff = !t.raahausOnOff;
    t.todellinenraahausOnOff = !t.todellinenraahausOnOff;
    t.keltAlapainike = raahaus ? 3 : 4;
    Testi::kompassiOnOff = Testi::mittausOnOff = t.paikannusOnOff = false;
  } else if (toimii(kMittaus, mitta)) {
    Testi::mittausOnOff = true;
    // Uses the state from before the press: measuring off or multiple gives single, single gives
    // multiple. This button never ends measuring; the rotate and location branches do.
    t.monimittaus = yksi;
    t.keltAlapainike = yksi ? 6 : 5;
    t.paikannusOnOff = Testi::kompassiOnOff = false;
  } else if (toimii(kPaikKomp, paik) && t.paikannusVaistuuri) {
    t.keltAlapainike = 7;
    Testi::mittausOnOff = false;
    t.paikannusOnOff = true;
    Testi::kompassiOnOff = false;
    t.paikannusVaistuuri = false;
    t.paikannusSeurAika = v.nyt;
    Testi::kameraAjoOmaanSijaintiin = true;
  } else if (toimii(kPaikKomp, paik) && !t.paikannusajoOnOff) {
    t.keltAlapainike = 8;
    Testi::mittausOnOff = false;
    Testi::kompassiOnOff = true;
    t.kompassitilavalittuAika = v.nyt;
    // Zeroed press times end the logo notices in ilmoitukset once the run is 4 s old, which leaves
    // the shared box to the compass notice due from 0.5 s after this press.
    t.logopainallusAika = t.rinnora3DpainallusAika = 0;
    t.paikannusVaistuuri = true;
  } else if (toimii(kPaikKomp, paik)) {
    t.painettupainike = 0;  // Compass waits for no flight: the press is dropped
    toimi = false;
  } else {
    toimi = false;
  }
  if (toimi) {
    t.painettupainike = 0;
    t.napsautettuGUIpainike = true;
    t.keltAlapainikeAika = v.nyt + t.keltaviiveaika;
  }

  const float y = v.a.Yb - v.px(123), koko = v.px(90), cx = static_cast<float>(v.a.cx);
  engine::GuiRect* kentat[] = {&t.kotipainikekoordinaatit, &t.kiertoraahauspainikekoordinaatit,
                               &t.mittapainikekoordinaatit, &t.komppaikpainikekoordinaatit};
  const Painike* painikkeet[] = {&koti, &kierto, &mitta, &paik};
  const bool listaAuki = Testi::scrollteksti != 0;
  for (int i = 0; i < 4; ++i) {
    const Painike& b = *painikkeet[i];
    const engine::GuiRect r{cx + v.px(b.x), y, koko, koko};
    *kentat[i] = r;
    // The rectangle is stored before this skip, so it follows the screen even while its image is
    // hidden.
    if (listaAuki || (i == 1 && Testi::ohjenakyvissa)) continue;
    const bool oranssi = oranssina(t.keltAlapainike, t.keltAlapainikeAika, v.nyt, b.oranssiArvo);
    v.gui.imageButton(r, oranssi ? *b.oranssi : *b.kuva, &t.tyylit.kuva);
  }
  if (listaAuki || Testi::ohjenakyvissa) return;
  for (int i = 0; i < 4; ++i) {
    const Painike& b = *painikkeet[i];
    v.gui.box({cx + v.px(b.x), v.a.Yb - v.px(30), koko, v.px(20)}, b.nimi->alle2(Testi::kielivalinta),
              &t.tyylit.alaotsikko);
  }
}

}  // namespace ui
