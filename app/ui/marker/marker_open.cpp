// Opening and closing a marker's popup: a tap or the crosshair opens it for its display
// time, the crosshair's leaving closes it a second later, and a webcam's popup fetches the
// camera's current image.
#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/ui/marker/marker_feel.hpp"
#include "app/ui/marker/spritehiiri.hpp"
#include "engine/core/log.hpp"
#include "engine/net/web_client.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/object.hpp"

namespace {

namespace feel = merkki::feel;

// Webcam images get a name of their own each, so a renderer never shows an older one.
int g_kamerakuvia = 0;

}  // namespace

void Spritehiiri::spritekoeOnMouseDown() {
  engine::Engine& e = *engine();
  const engine::Input& in = e.input;
  if (!TestiJaetut::hotspotitviivatNakyvissa || e.ui.isPointerOverUi() ||
      (in.touchCount() > 0 && e.ui.isPointerOverUi(in.getTouch(0).fingerId)))
    return;
  const float t = nyt();
  const std::string& nimi = object().name;
  const bool avoinTama = avoin() == this;
  if (hiusristikkokutsuuOnMouse) {
    if (t < napsautettuhotspotaika + apuhptekstiaika) {
      hiusristikkokutsuuOnMouse = false;
      return;
    }
  } else if (in.getMouseButtonUp(0) && avoinTama) {
    tapattyaktiivihotspot = true;
    return;
  }
  Testi::ohjenakyvissa = false;
  for (int i = 1;; ++i) {
    Spritehiiri* m = merkki(i);
    if (!m) break;
    m->hpinfoteksti.clear();
  }
  if (!avoinTama) apuhotspottekstinesiintuloaika = t;
  if (onkoKamera && !avoinTama) {
    hotspotJolleTekstiEsilla = nimi;
    vapautaKamerakuva();
    e.tasks.start(lataapienoiskuva(), "lataapienoiskuva");
  }
  hpinfoteksti = hotspotinfoteksti;
  hotspottekstinesiintuloaika = t;
  const bool geopark = Muuttujat::asiakas == "Geopark";
  if (!hiusristikkokutsuuOnMouse) {
    napsautettuhotspotaika = t;
    hstekstibannerina = geopark;
  } else if (geopark) {
    hstekstibannerina = true;
  }
  apuhptekstiaika = kohdeajohotspot ? feel::kLentoAika : hiusristikkokutsuuOnMouse ? feel::kRistikkoAika : feel::kNapautusAika;
  hiusristikkokutsuuOnMouse = false;
  hotspotJolleTekstiEsilla = nimi;
}

void Spritehiiri::hiusristikkoOnMouseDown() {
  hiusristikkokutsuuOnMouse = true;
  spritekoeOnMouseDown();
  hiusristikkokutsuuOnMouse = false;
}

void Spritehiiri::hiusristikkoOnMouseUp() {
  hiusristikkokutsuuOnMouse = true;
  // The crosshair leaves every frame until it finds a marker again: the closing's first
  // step runs here, and one task per marker waits for all the closings in turn instead of
  // one task per frame (none at all when nothing is open).
  sulkuAlku();
  if (sulkuMaara_ > 0 && !sulkijaKay_) engine()->tasks.start(uusiOnMouseUp(), "uusiOnMouseUp");
  hiusristikkokutsuuOnMouse = false;
}

void Spritehiiri::sulkuAlku() {
  float a = feel::kNapautusAika;
  const float t = nyt();
  if (hiusristikkokutsuuOnMouse) {
    if (t < napsautettuhotspotaika + apuhptekstiaika) {
      hiusristikkokutsuuOnMouse = false;
      return;
    }
    a = feel::kRistikkoAika;
  }
  apuhptekstiaika = a;
  hiusristikkokutsuuOnMouse = false;
  // Nothing is open to close: a closing queued now could only empty what is already empty,
  // as any later opening is newer than it. Queuing none lets the task end at rest.
  if (hpinfoteksti.empty() && hotspotJolleTekstiEsilla.empty()) return;
  if (sulkuMaara_ == sulkuJono_.size()) {  // full: the oldest closing goes
    sulkuAlkuun_ = (sulkuAlkuun_ + 1) % sulkuJono_.size();
    --sulkuMaara_;
  }
  sulkuJono_[(sulkuAlkuun_ + sulkuMaara_) % sulkuJono_.size()] = t + a;
  ++sulkuMaara_;
}

engine::Task Spritehiiri::uusiOnMouseUp() {
  sulkijaKay_ = true;
  while (sulkuMaara_ > 0) {
    co_await engine::nextFrame();
    const float t = nyt();
    while (sulkuMaara_ > 0 && sulkuJono_[sulkuAlkuun_] <= t) {
      sulkuAlkuun_ = (sulkuAlkuun_ + 1) % sulkuJono_.size();
      --sulkuMaara_;
      // No newer opening meanwhile: the popup closes.
      if (hotspottekstinesiintuloaika <= t - apuhptekstiaika) {
        hpinfoteksti.clear();
        hotspotJolleTekstiEsilla.clear();
      }
    }
  }
  sulkijaKay_ = false;
}

void Spritehiiri::vapautaKamerakuva() {
  if (!kuvaboxtausta1.empty())
    if (engine::Engine* e = engine()) e->resources.dropImage(kuvaboxtausta1);
  kuvaboxtausta1.clear();
  kamerakuvaasetettu = false;
}

engine::Task Spritehiiri::lataapienoiskuva() {
  engine::Engine& e = *engine();
  auto d = e.web.get(kamerapienoiskuva);
  kamerakuvawww = d;
  for (;;) {
    if (d->done) {
      if (d != kamerakuvawww || d->error) co_return;  // superseded, or failed (the client logged it)
      std::optional<engine::Image> kuva = engine::decodeImage(d->body, feel::kKameraKuvaMaksimi);
      if (!kuva) co_return;  // the decoder logged why
      vapautaKamerakuva();
      const std::string oma = "www/kamerakuva" + std::to_string(++g_kamerakuvia);
      kuvaboxtausta1 = oma;
      e.resources.putImage(oma, std::move(*kuva));
      kamerakuvaasetettu = true;
      // The picture is this popup's: it goes when the popup closes, unless a newer opening
      // has taken its place already.
      co_await engine::waitUntil([this, &oma] { return avoin() != this || kuvaboxtausta1 != oma; });
      if (kuvaboxtausta1 == oma) vapautaKamerakuva();
      co_return;
    }
    if (hotspotJolleTekstiEsilla != object().name) co_return;
    co_await engine::waitFor(d);
  }
}
