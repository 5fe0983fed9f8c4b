// The browser's location service: the Geolocation API's watchPosition, started when the
// application starts the service, with the permission state telling whether the user lets
// the page locate the device. The page keeps the latest fix in Module.maastoGeo.
#include <emscripten.h>

#include "engine/core/log.hpp"
#include "engine/device/platform_services.hpp"

namespace {

// Reads the permission state without asking the user (asking waits for start).
EM_JS(void, maasto_geo_init, (), {
  var g = Module.maastoGeo = {watch: null, state: 0, fresh: false, fix: null, deniedByError: false, permission: ""};
  if (navigator.permissions && navigator.permissions.query) {
    navigator.permissions.query({name: "geolocation"}).then(function(s) {
      g.permission = s.state;
      s.onchange = function() {
        g.permission = s.state;
        if (s.state === "granted") g.deniedByError = false;
      };
    }).catch(function() {});
  }
});

// 1 watching, 0 no Geolocation API on this page.
EM_JS(int, maasto_geo_start, (), {
  var g = Module.maastoGeo;
  if (!navigator.geolocation) return 0;
  if (g.watch !== null) navigator.geolocation.clearWatch(g.watch);
  g.state = 1;
  g.watch = navigator.geolocation.watchPosition(function(p) {
    var c = p.coords;
    g.fix = [c.latitude, c.longitude, c.altitude === null ? 0 : c.altitude, c.accuracy,
             c.altitudeAccuracy === null ? 0 : c.altitudeAccuracy, p.timestamp / 1000];
    g.fresh = true;
    g.state = 2;
    g.deniedByError = false;
  }, function(e) {
    if (e.code === 1) g.deniedByError = true;
    // A time-out after a fix leaves the last one standing, as a receiver that loses the sky does.
    if (e.code === 3 && g.state === 2) return;
    g.state = 3;
    console.warn("maasto location: " + e.message);
  }, {enableHighAccuracy: true, maximumAge: 0});
  return 1;
});

// out: latitude, longitude, altitude, horizontal and vertical accuracy, timestamp (s).
// Returns state * 4 + (a fresh fix ? 2 : 0) + (denied ? 1 : 0).
EM_JS(int, maasto_geo_read, (double* out), {
  var g = Module.maastoGeo;
  var fresh = g.fresh && g.fix !== null;
  if (fresh) {
    for (var i = 0; i < 6; ++i) HEAPF64[(out >> 3) + i] = g.fix[i];
    g.fresh = false;
  }
  // A refusal is remembered until the user allows the page again or a fix comes.
  var denied = g.permission === "denied" || g.deniedByError;
  return g.state * 4 + (fresh ? 2 : 0) + (denied ? 1 : 0);
});

constexpr int kFailedState = 3;

class GeolocationSource final : public engine::LiveLocationSource {
 public:
  GeolocationSource() { maasto_geo_init(); }

  bool start() override {
    if (watching_ && !failed_) return true;
    if (!maasto_geo_start()) {
      engine::logInfo("location: this browser has no Geolocation API");
      failed_ = true;
      return false;
    }
    watching_ = true;
    failed_ = false;
    return true;
  }

  std::optional<engine::LocationReading> poll() override {
    double fix[6] = {};
    const int r = maasto_geo_read(fix);
    denied_ = (r & 1) != 0;
    if (watching_) failed_ = r / 4 == kFailedState;
    if (!(r & 2)) return std::nullopt;
    engine::LocationReading reading;
    reading.latitude = fix[0];
    reading.longitude = fix[1];
    reading.altitude = fix[2];
    reading.horizontalAccuracy = static_cast<float>(fix[3]);
    reading.verticalAccuracy = static_cast<float>(fix[4]);
    reading.timestamp = fix[5];
    return reading;
  }

  bool failed() const override { return failed_; }

  std::optional<bool> enabledByUser() const override { return !denied_; }

 private:
  bool watching_ = false;
  bool failed_ = false;
  bool denied_ = false;
};

}  // namespace

namespace engine {

std::unique_ptr<LiveLocationSource> platformLocationSource() { return std::make_unique<GeolocationSource>(); }

std::unique_ptr<LiveLocationSource> connectGpsdSource(const std::string& host, int port) {
  logWarning("location: no gpsd in the browser (" + host + ":" + std::to_string(port) + "); keeping the previous source");
  return nullptr;
}

}  // namespace engine
