// The browser's compass and accelerometer: DeviceOrientation (its absolute form, or iOS's
// webkitCompassHeading) and DeviceMotion events, kept by the page in Module.maastoSensors and
// read once a frame. Some browsers ask the user first, iOS only during a tap: there the
// request waits for the next touch or click after the application switches the compass on.
#include <emscripten.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/device/platform_services.hpp"
#include "engine/device/sensor_frames.hpp"

namespace {

// How long a compass that was switched on may stay without a heading before it counts as
// missing (seconds): after listening starts, and while the user is asked for permission.
constexpr double kFirstHeadingWaitS = 1.5;
constexpr double kPermissionWaitS = 15.0;

EM_JS(void, maasto_sensors_init, (), {
  var s = Module.maastoSensors = {compass: 0, count: 0, webkit: NaN, alpha: NaN, absolute: 0,
                                  motion: 0, ax: 0, ay: 0, az: 0, listener: null, eventName: ""};
  window.addEventListener("devicemotion", function(e) {
    var a = e.accelerationIncludingGravity;
    if (!a || a.x === null || a.y === null || a.z === null) return;
    s.ax = a.x; s.ay = a.y; s.az = a.z; s.motion = 1;
  });
  s.listen = function() {
    s.eventName = "ondeviceorientationabsolute" in window ? "deviceorientationabsolute" : "deviceorientation";
    s.listener = function(e) {
      s.webkit = typeof e.webkitCompassHeading === "number" ? e.webkitCompassHeading : NaN;
      s.alpha = typeof e.alpha === "number" ? e.alpha : NaN;
      s.absolute = e.absolute || e.type === "deviceorientationabsolute" ? 1 : 0;
      s.count++;
    };
    window.addEventListener(s.eventName, s.listener);
    s.compass = 1;
  };
});

// 1 listening, 2 waiting for the user's permission, 0 no orientation events on this page.
// Where the page must ask (iOS, newer Chrome), it asks at once, which a browser that needs no
// tap for it answers; one that does refuses, and the question waits for the next tap.
EM_JS(int, maasto_compass_begin, (), {
  var s = Module.maastoSensors;
  if (typeof DeviceOrientationEvent === "undefined") return 0;
  if (typeof DeviceOrientationEvent.requestPermission !== "function") {
    s.listen();
    return 1;
  }
  s.compass = 2;
  var answered = function(answer) {
    if (s.compass !== 2) return;
    if (answer === "granted") s.listen(); else s.compass = 3;
  };
  var askOnTap = function() {
    document.removeEventListener("touchend", askOnTap, true);
    document.removeEventListener("click", askOnTap, true);
    if (s.compass !== 2) return;
    if (typeof DeviceMotionEvent !== "undefined" && typeof DeviceMotionEvent.requestPermission === "function")
      DeviceMotionEvent.requestPermission().catch(function() {});
    DeviceOrientationEvent.requestPermission().then(answered).catch(function() { answered("denied"); });
  };
  DeviceOrientationEvent.requestPermission().then(answered).catch(function() {
    document.addEventListener("touchend", askOnTap, true);
    document.addEventListener("click", askOnTap, true);
  });
  return 2;
});

EM_JS(void, maasto_compass_end, (), {
  var s = Module.maastoSensors;
  if (s.listener) window.removeEventListener(s.eventName, s.listener);
  s.listener = null;
  s.compass = 0;
});

// out: event count, webkitCompassHeading, alpha, absolute, motion seen, ax, ay, az,
// screen angle, compass state (0 off, 1 listening, 2 asking, 3 refused).
EM_JS(void, maasto_sensors_read, (double* out), {
  var s = Module.maastoSensors;
  var angle = screen.orientation && typeof screen.orientation.angle === "number" ? screen.orientation.angle
                                                                                 : (window.orientation || 0);
  var v = [s.count, s.webkit, s.alpha, s.absolute, s.motion, s.ax, s.ay, s.az, angle, s.compass];
  for (var i = 0; i < v.length; ++i) HEAPF64[(out >> 3) + i] = v[i];
});

std::optional<double> present(double v) { return std::isnan(v) ? std::nullopt : std::optional<double>(v); }

class BrowserSensors final : public engine::PlatformSensors {
 public:
  BrowserSensors() { maasto_sensors_init(); }

  void update(engine::Compass& compass, engine::Accelerometer& accelerometer, double now) override {
    if (compass.enabled && !listening_) begin(compass, now);
    if (!compass.enabled && listening_) {
      maasto_compass_end();
      listening_ = false;
    }
    double v[10] = {};
    maasto_sensors_read(v);
    const int angle = static_cast<int>(v[8]);
    if (v[4] != 0)
      accelerometer.acceleration = engine::screenAcceleration(
          {static_cast<float>(v[5]), static_cast<float>(v[6]), static_cast<float>(v[7])}, angle);
    if (!listening_) return;

    const int state = static_cast<int>(v[9]);
    if (state == 1 && asking_) {
      asking_ = false;  // the user said yes: the wait for a heading starts now
      since_ = now;
    }
    const auto heading = engine::orientationHeading(present(v[1]), present(v[2]), v[3] != 0);
    if (v[0] != lastCount_ && heading) {
      lastCount_ = v[0];
      compass.trueHeading = compass.magneticHeading = engine::screenHeading(*heading, angle);
      haveHeading_ = true;
      return;
    }
    if (haveHeading_) return;
    const bool refused = state == 3;
    const bool waitedOut = now - since_ > (asking_ ? kPermissionWaitS : kFirstHeadingWaitS);
    if (refused || waitedOut) {
      engine::logInfo(refused ? "compass: the user did not allow the compass" : "compass: this device gives no compass heading");
      maasto_compass_end();
      listening_ = false;
      compass.enabled = false;
    }
  }

 private:
  void begin(engine::Compass& compass, double now) {
    const int state = maasto_compass_begin();
    if (state == 0) {
      engine::logInfo("compass: this browser has no orientation events");
      compass.enabled = false;
      return;
    }
    listening_ = true;
    asking_ = state == 2;
    haveHeading_ = false;
    since_ = now;
  }

  bool listening_ = false;
  bool asking_ = false;
  bool haveHeading_ = false;
  double since_ = 0;
  double lastCount_ = 0;
};

}  // namespace

namespace engine {

std::unique_ptr<PlatformSensors> platformSensors() { return std::make_unique<BrowserSensors>(); }

}  // namespace engine
