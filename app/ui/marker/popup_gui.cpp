// The marker's GUI pass: the wind arrow's lean, the temperature label, the box text by the
// edition's rules, the bubble or banner with its thumbnail or webcam image, and a tap on it.
#include <cmath>
#include <string_view>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/status/category_menu.hpp"
#include "app/status/hotspotit.hpp"
#include "app/ui/marker/marker_feel.hpp"
#include "app/ui/marker/popup_layout.hpp"
#include "app/ui/marker/popup_text.hpp"
#include "app/ui/marker/spritehiiri.hpp"
#include "app/ui/menu.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/components.hpp"

namespace {

namespace feel = merkki::feel;

// Every marker asks in every GUI event: a view's length is known, so most keys differ at the size.
bool onPainos(std::string_view p) { return Muuttujat::asiakas && *Muuttujat::asiakas == p; }

constexpr engine::Color kMusta{0, 0, 0, 1};
// The temperature label is drawn twice: kVarjo, an almost opaque white, goes first and one pixel
// aside, and the black kLampoTeksti on top of it.
constexpr engine::Color kVarjo{1, 1, 1, 0.93f}, kLampoTeksti{0, 0, 0, 0.93f};

}  // namespace

// The gates run from the marker's own parts to the shared ones: the arrow and the temperature
// label need the marker's sprite, the box does not always. laatikkoteksti() settles tila_, the
// style, the text and the content size, piirraLaatikko() turns them into rectangles, and
// napautus() tests the pointer against those rectangles. The three calls therefore cannot change
// places, and the last two are skipped when the first returns false.
void Spritehiiri::onGui() {
  if (!spritehiiri_start || !sprite_) return;
  // The sprite is only switched off here, nothing in this function turns it on again. It has to
  // happen before vainJaettu_ is read from the same flag below.
  if (Hotspotit::hotspotmaara < maaraindeksi || TestiJaetut::alunkiertotie == 2) sprite_->enabled = false;
  if (!kamera_) return;
  // The road name, the search banner and the category hint ride on the first marker but are
  // not its hotspot: they stay while its own sprite is hidden (off screen, thinned, unused).
  vainJaettu_ = !sprite_->enabled;
  if (vainJaettu_ && !jaettuLaatikko()) return;
  const engine::DeviceProfile& laite = engine()->device.profile;
  const bool iphoneVaaka = laite.model.find("iPhone") != std::string::npos && engine::isLandscape(laite.orientation);
  // The banner and the thumbnail subtract S from the safe area's y. In iPhone landscape the two
  // are equal and cancel out, so both are placed from the screen's top edge; elsewhere S is 0 and
  // the inset stays.
  const float S = iphoneVaaka ? laite.safeAreaOrScreen().y : 0;
  if (!vainJaettu_ && onPainos("Selko") && tuulinuoli && !Hotspotit::tuulikallistustauko) tuulinuoliGui();
  // The help screen and an open list cover the map; a label drawn over them sits on their
  // text. The label is only drawn (no control of its own): nothing to find out for the other
  // events.
  if (!vainJaettu_ && onkoMittari && !Testi::ohjenakyvissa && Testi::scrollteksti == 0 &&
      engine()->gui.event().type == engine::GuiEventType::Repaint)
    lampotilaGui(S);
  // The first start's language dialog is the one thing to answer: a box over it hid a button.
  if (ui::kielidialogiAuki(onPainos("Geopark")) || !laatikkoteksti()) return;
  piirraLaatikko(S);
  napautus();
}

// Leans the arrow by the current slope, towards the side its text is on. The arrow is turned by
// differences only: tuulinuolikallistuspoikkeama holds, in units of feel::kTuuliAste, the turn
// that would take the lean back to zero, and each turn made here is subtracted from it. A rotation
// around the forward axis that is not booked in E would stay in the arrow as a lasting error.
void Spritehiiri::tuulinuoliGui() {
  if (tuulinuoli != sidottuNuoli_) sidoTuulinuoli();
  if (!tuuliTeksti_) return;
  engine::Object& A = *tuulinuoli;
  float E = tuulinuolikallistuspoikkeama;
  const float l = kamera_->worldToScreenPoint(tuuliTeksti_->position()).x;
  const float m = kamera_->worldToScreenPoint(A.position()).x;
  // A positive E belongs to text on the right of the arrow and a negative one to text on the left.
  // When the camera has moved the text to the other side, the old lean is taken back in full
  // before a new one is worked out.
  if ((E > 0 && l <= m) || (E < 0 && l > m)) {
    A.rotate(engine::Vec3::forward(), feel::kTuuliAste * E);
    E = 0;
  }
  // After this the flag is true exactly when the text is at or left of the arrow, so the turn is
  // made once per change of side. Two half turns around up and right together make one half turn
  // around forward.
  if ((l > m && tuulilukemaflip) || (l <= m && !tuulilukemaflip)) {
    tuulilukemaflip = !tuulilukemaflip;
    tuuliTeksti_->rotate(engine::Vec3::up(), 180);
    tuuliTeksti_->rotate(engine::Vec3::right(), 180);
  }
  if (quadA_ && quadB_) {
    const engine::Vec3 a = kamera_->worldToScreenPoint(quadA_->position());
    const engine::Vec3 b = kamera_->worldToScreenPoint(quadB_->position());
    const engine::Object& kam = kamera_->object();
    const float za = kam.inverseTransformPoint(quadA_->position()).z;
    const float zb = kam.inverseTransformPoint(quadB_->position()).z;
    // Guards against a degenerate reference pair, where the formula would divide by zero.
    const float dy = std::fabs(a.y - b.y);
    // The sideways distance of the two quads on the screen in proportion to the vertical one, at
    // most 1: 30 across and 60 down give 0.5.
    const float pysty = dy > 0 ? std::min(1.f, std::fabs(a.x - b.x) / dy) : 1.f;
    const float Z = Hotspotit::tuulinuoliZetaisyys;
    const float syvyys = Z > 0 ? 1 - std::fabs(zb - za) / Z : 1.f;
    const float k = 2 * pysty * syvyys;
    // The wanted lean. With the slope 2 over the limit, pysty 0.5 and syvyys 1, k is 1 and C is 2.
    const float C = std::max(0.f, (TestiJaetut::rinteenkallistuslukema - feel::kTuuliKallistusRaja) * k);
    const float G = l > m ? 1.f : -1.f;
    // X is the step from the present lean to the wanted one, after which E equals G * C. With the
    // text on the right, E 3 and C 5, X is -2: the arrow turns by -2 units and E becomes 5. At the
    // next event with the same C the step is 0, so repeated events do not add up.
    float X = G * E - C;
    if (E - X < 0 && l > m) X = 0;
    const float Y = E + X > 0 && l <= m ? 0 : X;
    if (Y != 0) A.rotate(engine::Vec3::forward(), feel::kTuuliAste * G * Y);
    E -= G * Y;
  }
  tuulinuolikallistuspoikkeama = E;
}

void Spritehiiri::lampotilaGui(float) {
  engine::Engine& e = *engine();
  engine::Object& M = object();
  const float r = engine::Vec3::distance(M.position(), kamera_->object().position()) / kameraetaisyysalussa;
  // Written as a negation so that a ratio that is not a number, as from 0 / 0, also leaves the
  // label out.
  if (!(r < feel::kLampoRaja)) return;
  const float d = nayttotiheyskerroin;
  // The label string is put together only when the reading changes, not at every repaint.
  if (lampoLahde_ != lampotila) {
    lampoLahde_ = lampotila;
    mt_tekstijakuvat = lampotila + "°C";
  }
  mt_styleT.textColor = kMusta;
  mt_styleT.fontSize = popup::lampotilanFontti(r, d);
  mt_styleT.fontStyle = engine::FontStyle::Normal;
  mt_styleT.background = mt_blur;
  mt_styleT.alignment = engine::TextAnchor::MiddleCenter;
  const engine::Vec3 ruutu = kamera_->worldToScreenPoint(M.position());
  engine::RaycastHit hit;
  // The ray goes from the camera through the marker's own screen point. If it meets something
  // other than the marker or its arrow, the marker is covered and the label is left out.
  if (!engine::physics::raycast(*M.scene(), kamera_->screenPointToRay(ruutu), hit) || !hit.object) return;
  const std::string& nimi = hit.object->name;
  // "tuulinuoli" is ten characters long, and a marker and its arrow share what follows the first
  // ten characters of their names. "tuulinuoli7" thus belongs to the marker whose name has "7"
  // after its tenth character.
  const std::string_view oma = M.name.size() > 10 ? std::string_view(M.name).substr(10) : std::string_view();
  const bool nuoli = nimi.starts_with("tuulinuoli") && std::string_view(nimi).substr(10) == oma;
  if ((hit.object != &M && !nuoli) || nyt() - Testi::liikutettuframessaviimeksi <= feel::kLampoLiikeTauko) return;
  // Measured again only when the text or its size changes: measuring allocates.
  if (lampoLahde_ != lampoMitattu_ || mt_styleT.fontSize != lampoFontti_) {
    lampoMitattu_ = lampoLahde_;
    lampoFontti_ = mt_styleT.fontSize;
    lampoKoko_ = e.gui.calcSize(mt_tekstijakuvat, mt_styleT);
  }
  const engine::Vec2 koko{lampoKoko_.x + feel::kLampoReunus, lampoKoko_.y + feel::kLampoReunus};
  const auto H = static_cast<float>(e.device.profile.height);
  mt_styleT.textColor = kVarjo;
  // H - ruutu.y turns the upward screen y into the downward GUI y, and half the height centres the
  // label on the marker. The + 1 and - 1 move this first pass right and up, so that a light edge
  // shows beside the dark text drawn next.
  e.gui.box({ruutu.x + koko.x / 2 + 1 - feel::kLampoSiirto, H - ruutu.y - 1 - koko.y / 2, koko.x, koko.y},
            mt_tekstijakuvat, &mt_styleT);
  mt_styleT.textColor = kLampoTeksti;
  e.gui.box({ruutu.x + koko.x / 2 - feel::kLampoSiirto, H - ruutu.y - koko.y / 2, koko.x, koko.y}, mt_tekstijakuvat,
            &mt_styleT);
}

// Only marker number 1 may carry the shared texts, otherwise each hidden marker would draw the
// same box. A road name or a search gives way to an open marker; the category hint and the list do
// not.
bool Spritehiiri::jaettuLaatikko() const {
  if (numero_ != 1) return false;
  const Spritehiiri* auki = avoin();
  const float t = nyt();
  const bool tieTaiHaku = !TestiJaetut::naytaTienNimi.empty() || TestiJaetut::ajettupaikkaanInd != -1;
  return (tieTaiHaku && !auki) ||
         (t <= TestiJaetut::kategoriaAvusteAika + feel::kKategoriaAvusteAika && t >= feel::kAvusteAlkuviive) ||
         Testi::scrollteksti == 1;
}

// Returns whether there is a box to draw, and on the way prepares all that the drawing and the tap
// handling read. The style is set up before the text is built, because the banner is cut by widths
// measured with that style.
bool Spritehiiri::laatikkoteksti() {
  engine::Engine& e = *engine();
  const float t = nyt();
  const float d = nayttotiheyskerroin;
  const bool eka = numero_ == 1;
  const Spritehiiri* auki = avoin();
  const bool tieNakyy = !TestiJaetut::naytaTienNimi.empty();
  const bool haku = TestiJaetut::ajettupaikkaanInd != -1;
  if (hpinfoteksti.empty()) {
    const bool jaettu = eka && (tieNakyy || haku) && !(auki && auki != this);
    const bool avuste = eka && t <= TestiJaetut::kategoriaAvusteAika + feel::kKategoriaAvusteAika &&
                        t >= feel::kAvusteAlkuviive;
    const bool lista = eka && Testi::scrollteksti == 1;
    if (!jaettu && !avuste && !lista) return false;
  }
  // An open marker forces 0, its own text. Otherwise 1 is the road name and 2 the search banner,
  // and the road name wins when both are set.
  tila_ = tieNakyy && !auki ? 1 : haku && !tieNakyy && !auki ? 2 : 0;
  const bool geopark = onPainos("Geopark");

  laatikkoTyyli_ = style1;
  laatikkoTyyli_.textColor = kMusta;
  laatikkoTyyli_.background = tila_ == 1 ? tienimitausta : boxtausta;
  const bool kamera = onkoKamera && !vainJaettu_;
  // A webcam box is taller than its picture, so its text is set at the bottom, in the strip left
  // under the image.
  laatikkoTyyli_.alignment = kamera ? engine::TextAnchor::LowerCenter : engine::TextAnchor::MiddleCenter;
  laatikkoTyyli_.wordWrap = geopark && !hstekstibannerina;
  // This size is for measuring; piirraLaatikko() changes it to kLaatikkoFontti before drawing. The
  // style is copied afresh from style1 at each event, so the drawing size never leaks into the
  // next measurement.
  laatikkoTyyli_.fontSize = popup::fontti(feel::kMittausFontti, d);

  const bool lista = geopark && Testi::scrollteksti == 1;
  const bool otsikko = geopark && !lista && t <= TestiJaetut::kategoriaAvusteAika + feel::kKategoriaAvusteAika;
  naytetaanNimi = lista || otsikko;

  // The text is rebuilt only when something it is made of changed.
  bool muuttui = false;
  auto teksti = [&muuttui](std::string& kentta, std::string_view arvo) {
    if (kentta != arvo) {
      kentta.assign(arvo);
      muuttui = true;
    }
  };
  auto arvo = [&muuttui](auto& kentta, auto uusi) {
    if (kentta != uusi) {
      kentta = uusi;
      muuttui = true;
    }
  };
  // lahde_ remembers the inputs of the last build. If rakennaTeksti() starts to use a new one, it
  // must be compared here too, or the old text stays until something else changes.
  Tekstilahde& l = lahde_;
  teksti(l.info, hpinfoteksti);
  teksti(l.selite, hotspotselite);
  // The road name counts only while it is shown, so driving onto another road does not rebuild a
  // marker's own text.
  teksti(l.tie, tila_ == 1 ? std::string_view(TestiJaetut::naytaTienNimi) : std::string_view());
  teksti(l.haku, tila_ == 2 ? std::string_view(TestiJaetut::ajettupaikkaanNimi) : std::string_view());
  teksti(l.ilmoitus, lista ? std::string_view(TestiJaetut::kategoriailmoitus) : std::string_view());
  arvo(l.tila, tila_);
  arvo(l.kielivalinta, TestiJaetut::kielivalinta);
  arvo(l.avuste, otsikko ? Testi::kategoriaAvuste : 0);
  arvo(l.otsikko, otsikko);
  arvo(l.ind, TestiJaetut::ajettupaikkaanInd);
  arvo(l.montako, TestiJaetut::ajettupaikkaanMontako);
  arvo(l.online, Hotspotit::sovellusOnline);
  arvo(l.banneri, hstekstibannerina);
  // A webcam box does not measure its text. This entry makes a change between the webcam and a
  // shared text count as a change, so that sisalto_ is measured again instead of keeping the
  // picture's size.
  arvo(l.jaettu, vainJaettu_);
  // The limit follows the screen width, so turning the device cuts the banner anew.
  arvo(l.raja, static_cast<float>(e.device.profile.width) - feel::kBannerinSivuvara / d);
  if (muuttui) rakennaTeksti(geopark, lista, otsikko);

  if (kamera) {
    // Until the picture has been set there is no box at all, not even the text alone.
    if (!kamerakuvaasetettu) return false;
    if (kuvaboxtausta != kuvaboxtausta1) kuvaboxtausta = kuvaboxtausta1;
    const auto kuva = e.resources.sharedImage(kuvaboxtausta1);
    sisalto_ = popup::kamerakuvanKoko(kuva ? engine::Vec2{static_cast<float>(kuva->width), static_cast<float>(kuva->height)}
                                           : engine::Vec2{},
                                      d);
  } else if (muuttui) {
    sisalto_ = e.gui.calcSize(teksti_, laatikkoTyyli_);
  }
  return !teksti_.empty();
}

// Builds teksti_ from the marker's texts in a fixed order: a road name or search replaces them, a
// meter's text is split into lines, a list or title overrides all of that, and then the edition's
// own rules apply. In Geopark the name and the description finally become one line that is cut to
// the banner's width.
void Spritehiiri::rakennaTeksti(bool geopark, bool lista, bool otsikko) {
  engine::Engine& e = *engine();
  const int kieli = TestiJaetut::kielivalinta;
  std::string Q = hpinfoteksti, L = hotspotselite;
  if (tila_ == 2) {
    Q = popup::paikkahakuteksti(TestiJaetut::ajettupaikkaanInd, TestiJaetut::ajettupaikkaanMontako,
                                TestiJaetut::ajettupaikkaanNimi, kieli);
    L.clear();
  } else if (tila_ == 1) {
    Q = TestiJaetut::naytaTienNimi;
    L.clear();
  }
  if (onkoMittari && !vainJaettu_) Q = popup::saarivit(Q);
  if (lista) Q = TestiJaetut::kategoriailmoitus;
  else if (otsikko) Q = kategoria::otsikko(Testi::kategoriaAvuste, kieli);
  if (onPainos("Kupura") && Q.find("£$£") != std::string::npos) Q = popup::kupuranLisarivi(Q, kieli);
  if (onPainos("Selko") && Q.find(" / ") != std::string::npos) Q = popup::selkonKieli(Q, hpinfoteksti, kieli);
  if (geopark && !naytetaanNimi) {
    // One blank is taken from the end of the name and one blank or line break from the start of
    // the description, since the join below adds its own blank.
    if (!Q.empty() && Q.back() == ' ') Q.pop_back();
    if (!L.empty() && (L.front() == ' ' || L.front() == '\n')) L.erase(0, 1);
    // Links go before the width is measured, so that markup neither takes up room nor is cut in
    // half.
    L = popup::ilmanLinkkeja(std::move(L));
    std::string rivi = Q + " " + L;
    const float raja = lahde_.raja;
    auto leveys = [&](const std::string& s) { return e.gui.calcSize(s, laatikkoTyyli_).x; };
    if (leveys(rivi) > raja) {
      // The ending follows the saved language setting; the language in use is only the fallback
      // when nothing is saved.
      const int asetus = e.settings.getInt("kieli", kieli);
      Q = popup::leikkaaBanneri(rivi, popup::bannerinLoppu(Hotspotit::sovellusOnline, asetus), raja, leveys);
    } else {
      Q = std::move(rivi);
    }
    if (hstekstibannerina) popup::ilmanRivinvaihtoja(Q);
  }
  teksti_ = std::move(Q);
  tekstijakuvatHS = teksti_;
}

// Stores the rectangles it works out in hpinfoboxHS, hpinfoboxHS1 and paikkaruksiRect, which
// napautus() reads right after. They are set even when the help screen or a measurement keeps the
// box itself from being drawn.
void Spritehiiri::piirraLaatikko(float S) {
  engine::Engine& e = *engine();
  engine::Gui& gui = e.gui;
  const engine::DeviceProfile& laite = e.device.profile;
  const float d = nayttotiheyskerroin;
  const bool geopark = onPainos("Geopark");
  const bool kamera = onkoKamera && !vainJaettu_;
  const engine::Vec3 ruutu = kamera_->worldToScreenPoint(object().position());
  const auto H = static_cast<float>(laite.height), W = static_cast<float>(laite.width);
  const engine::Rect turva = laite.safeAreaOrScreen();

  const engine::Vec2 xy = hstekstibannerina || naytetaanNimi
                              ? engine::Vec2{0, 0}
                              : popup::kuplanPaikka({ruutu.x, ruutu.y}, H, sisalto_, d);
  // Editions other than Geopark use the bubble in every case. Geopark uses it only when there is
  // no banner, title, road name, search or separately shown marker text.
  const bool kupla = !geopark || (!hstekstibannerina && !naytetaanNimi && TestiJaetut::naytaTienNimi.empty() &&
                                  TestiJaetut::ajettupaikkaanInd == -1 && hotspotJolleTekstiEsilla.empty());
  engine::GuiRect laatikko;
  if (kupla) {
    laatikko = {xy.x, xy.y, sisalto_.x + feel::kLaatikonReunus / d, sisalto_.y + feel::kLaatikonReunus / d};
  } else {
    laatikko = popup::bannerinPaikka(turva.x, turva.y, S, W, sisalto_.y, d);
  }
  hpinfoboxHS = laatikko;

  if (vainJaettu_ || tila_ != 0) {
    hpinfoboxHS1 = {};  // the road name and the search banner are not this hotspot: its picture stays away
  } else if (!kamera) {
    if (pienoiskuvaLahde_ != kuvatiedostonimi) {
      pienoiskuvaLahde_ = kuvatiedostonimi;
      // The path keeps the file name up to its first dot: "silta.jpg" gives "pienoiskuvat/silta".
      // A name without a dot is used whole.
      pienoiskuva_ = kuvatiedostonimi.empty() ? std::string() : "pienoiskuvat/" + kuvatiedostonimi.substr(0, kuvatiedostonimi.find('.'));
    }
    // Stays zero when there is no picture or it is not available, which gives a rectangle of width
    // 0 and so no thumbnail.
    engine::Vec2 koko;
    if (!pienoiskuva_.empty())
      if (auto kuva = e.resources.sharedImage(pienoiskuva_))
        koko = {static_cast<float>(kuva->width), static_cast<float>(kuva->height)};
    hpinfoboxHS1 = popup::pienoiskuvanPaikka(koko, Testi::Kategoriapainalluskoordinaatit, Testi::logopainalluskoordinaatit,
                                             Testi::asetuksetpainikekoordinaatit, turva.x, turva.y, S, d);
    if (kuvaboxtausta != pienoiskuva_) kuvaboxtausta = pienoiskuva_;
    if (tekstijakuvatHS1 != pienoiskuva_) tekstijakuvatHS1 = pienoiskuva_;
  }

  if (!Testi::ohjenakyvissa && !TestiJaetut::mittausOnOff) {
    if (geopark && !naytetaanNimi && !kamera && hpinfoboxHS1.width > 0) gui.drawTexture(hpinfoboxHS1, pienoiskuva_);
    laatikkoTyyli_.fontSize = popup::fontti(feel::kLaatikkoFontti, d);
    gui.box(laatikko, teksti_, &laatikkoTyyli_);
    if (kamera) {
      const float reuna = feel::kKameraKuvaReunus / d;
      // One border is left above the picture and on both sides, and five below it for the text: 1
      // + 5 make the 6 taken from the height.
      gui.drawTexture({laatikko.x + reuna, laatikko.y + reuna, laatikko.width - 2 * reuna,
                       laatikko.height - 6 * reuna},
                      kuvaboxtausta);
    }
  }
  if (tila_ != 0) {
    ruksiTyyli_ = laatikkoTyyli_;
    ruksiTyyli_.fontSize = popup::fontti(feel::kRuksiFontti, d);
    ruksiTyyli_.background.clear();
    ruksiTyyli_.alignment = engine::TextAnchor::MiddleCenter;
    paikkaruksiRect = popup::ruksinPaikka(laatikko, d);
    static const std::string kRuksi = "x";
    gui.label(paikkaruksiRect, kRuksi, &ruksiTyyli_);
  }
}

// Handles a release of the first button on the box or the thumbnail, and also
// tapattyaktiivihotspot, a request that acts as a tap without any pointer position. The shared
// banners consume taps inside them, so these never reach the opening of a page.
void Spritehiiri::napautus() {
  engine::Engine& e = *engine();
  const engine::GuiEvent& ev = e.gui.event();
  const float t = nyt();
  if (t <= Testi::pinchvaimennusaika) return;
  if (vainJaettu_ && tila_ == 0) return;  // the hidden hotspot's own page is not opened from here
  const bool nosto = ev.type == engine::GuiEventType::MouseUp && ev.button == 0;
  if (!tapattyaktiivihotspot && !nosto) return;
  const engine::Vec2 p = ev.mousePosition;
  if (!tapattyaktiivihotspot && !hpinfoboxHS.contains(p) && !hpinfoboxHS1.contains(p)) return;
  if (!(tila_ != 0 || tapattyaktiivihotspot || (!hiusristikkokutsuuOnMouse && !hpinfoteksti.empty()))) return;
  const bool geopark = onPainos("Geopark");
  const bool selkoKamera = onPainos("Selko") && onkoKamera;
  // Here a tap only closes the box by emptying its text. Geopark goes on to the banners and pages,
  // and a direct tap on a Selko webcam goes on to the camera's address.
  if (!geopark && !(selkoKamera && !tapattyaktiivihotspot)) {
    hpinfoteksti.clear();
    tapattyaktiivihotspot = false;
    return;
  }
  const bool laatikossa = !tapattyaktiivihotspot && hpinfoboxHS.contains(p);
  if (tila_ == 1 && laatikossa) {
    // The x silences this road number only; a tap elsewhere on the road sign does nothing but is
    // still consumed.
    if (paikkaruksiRect.contains(p)) TestiJaetut::estoNaytettavantienNro = TestiJaetut::naytettavantienNro;
    return;
  }
  if (tila_ == 2 && laatikossa) {
    if (paikkaruksiRect.contains(p)) {
      // -1 is the value that means no search is on, and the other checks in this file compare with
      // it.
      TestiJaetut::ajettupaikkaanInd = -1;
      TestiJaetut::ajettupaikkaanMontako = -1;
      TestiJaetut::ajettupaikkaanNimi.clear();
      if (testi_) testi_->foundpaikatMaara = -1;
    } else {
      TestiJaetut::seuraavapaikka = true;
    }
    return;
  }
  // Keeps one tap from opening the page twice, as wwwavausaika is stamped at the end of each
  // opening. A request through the flag skips the wait.
  if (!tapattyaktiivihotspot && t - wwwavausaika <= feel::kSivunAvausVali) return;
  tapattyaktiivihotspot = false;
  if (geopark && Hotspotit::sovellusOnline) {
    e.device.openUrl(e.web.resolve(popup::paikkasivunPolku(geonimi, hotspotselite, kuvatiedostonimi, wwwdomain, coords)));
  } else if (geopark) {
    popup::ilmanLoppurivinvaihtoja(geonimi);
    Testi::hotspotseliteOffline = popup::offlineTeksti(e.settings.getString("hotspottiedostopvm", ""),
                                                       TestiJaetut::kielivalinta, geonimi, hotspotselite);
    engine::Scene& s = *object().scene();
    if (engine::Object* o = s.find("3DtekstiCanvas"))
      if (auto* c = o->get<engine::Canvas>()) c->enabled = true;
    if (engine::Object* o = s.find("3DtekstiPanel"))
      if (auto* sv = o->get<engine::ScrollView>()) sv->verticalNormalizedPosition = 1;
    if (engine::Object* o = s.find("3DtekstiText"))
      if (auto* tx = o->get<engine::UiText>()) tx->text = Testi::hotspotseliteOffline;
    // Any value but 0 keeps the temperature labels off the panel, and 2 is not taken for the
    // category list, which is 1.
    Testi::scrollteksti = 2;
  } else if (selkoKamera) {
    e.device.openUrl(e.web.resolve(kameraosoite));  // the record gives a path on the maker's server
  }
  wwwavausaika = t;
}
