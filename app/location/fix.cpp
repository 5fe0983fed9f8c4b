// The location fix: the tasks haeGPS and apuhaeGPS, and the frame step that starts them.
//
// Overlapping fixes (a new one every 8 s while an older one may still wait up to 21 s) share
// the counters and the in-progress flag on purpose: a newer start renews the older one's
// counters, and whichever finishes first clears GPShaussa.
#include "app/controller/scene_helpers.hpp"
#include "app/controller/testi.hpp"
#include "app/location/location.hpp"
#include "engine/runtime/engine.hpp"

namespace {

constexpr float kFixValiS = 8;        // from one fix to the next, seconds
constexpr float kEnsimmainenOdotusS = 2;  // before the first start of the service in a run
constexpr float kAlustusKyselyS = 2;  // between polls while the service initialises
constexpr int kAlustusKyselyt = 20;
constexpr float kMuutosKyselyS = 1;   // between looks for a changed reading
constexpr int kMuutosKyselyt = 21;

float aikaNyt(const Testi& t) { return t.engine()->clock.realtimeSinceStartup(); }

}  // namespace

engine::Task Testi::haeGPS() {
  engine::LocationService& palvelu = engine()->device.location;
  maxWait = kAlustusKyselyt;
  if (!palvelu.isEnabledByUser()) co_return;
  if (!gpshakualoitettu) {
    gpshakualoitettu = true;
    co_await engine::waitSeconds(kEnsimmainenOdotusS);
    palvelu.start();
  }
  while (palvelu.status() == engine::LocationStatus::Initializing && maxWait >= 1) {
    co_await engine::waitSeconds(kAlustusKyselyS);
    --maxWait;
  }
  if (maxWait <= 0) {
    GPSsijainti = location::kPaikannusEpaonnistui;
    palvelu.start();
    co_return;
  }
  const std::optional<engine::LocationReading> lukema = palvelu.lastData();
  // A service that never delivered has nothing to read: that is no reading either.
  if (palvelu.status() == engine::LocationStatus::Failed || !lukema) {
    GPSsijainti = location::kEiLaitesijaintia;
    palvelu.start();
    co_return;
  }
  GPSsijainti = location::pitkaMuoto(*lukema);
  GPSsijainti2parametria = location::kaksiParametria(*lukema);
  GPSaikaleima = static_cast<float>(lukema->timestamp);
  GPShortarkkuus = lukema->horizontalAccuracy;
  GPSvertarkkuus = lukema->verticalAccuracy;
  paikannusSeurAika = aikaNyt(*this) + kFixValiS;
}

engine::Task Testi::apuhaeGPS() {
  maxWait1 = kMuutosKyselyt;
  GPShaussa = true;
  apuzGPS = GPSsijainti2parametria;
  engine()->tasks.start(haeGPS(), "haeGPS");
  while (GPSsijainti2parametria == apuzGPS && maxWait1 > 0) {
    co_await engine::waitSeconds(kMuutosKyselyS);
    --maxWait1;
  }
  if (GPSsijainti.find("hor.tarkk") != std::string::npos) {
    nayta(pallo);
    nayta(apupallo);
    halkepsikoord = GPSsijainti2parametria;
    halkepsiaikaleima = GPSaikaleima;
    halkepsihortarkkuus = GPShortarkkuus;
    halkepsivertarkkuus = GPSvertarkkuus;
  }
  GPShaussa = false;
}

namespace location {

void sijaintikysely(Testi& t) {
  const float nyt = aikaNyt(t);
  if (!t.paikannusOnOff || !(nyt > t.paikannusSeurAika)) return;
  t.engine()->tasks.start(t.apuhaeGPS(), "apuhaeGPS");
  t.paikannusSeurAika = nyt + kFixValiS;
}

}  // namespace location
