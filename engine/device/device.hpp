// device/device: the platform services of the device the application runs on: its profile
// (screen and platform), location service, compass, accelerometer, expansion files and the
// system browser.
// Everything is plain state or a settable source, so tests and scenarios play the device;
// where the platform has sensors of its own (the browser's), update() reads them in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/device/expansion.hpp"
#include "engine/device/location.hpp"
#include "engine/device/platform_services.hpp"
#include "engine/device/profile.hpp"
#include "engine/device/sensors.hpp"
#include "engine/device/url.hpp"

namespace engine {

class Device {
 public:
  DeviceProfile profile;
  LocationService location;
  Compass compass;
  Accelerometer accelerometer;
  ExpansionFiles expansion;

  bool runningOnAndroid() const { return profile.platform == Platform::Android; }

  // Hands a web address to the browser; anything but http(s) is refused with a log line.
  bool openUrl(const std::string& url);
  std::vector<std::string> openedUrls;
  // The browser's window.open; set by the desktop shell (xdg-open); none in tests and
  // scenarios.
  std::function<void(const std::string&)> opener = platformUrlOpener();

  // The shell plays the compass and the accelerometer from now on (keys standing in for
  // them): the platform's own are no longer read over its values.
  void playSensors() { sensors_.reset(); }

  // Once a frame, with the engine clock's time.
  void update(double now) {
    location.update(now);
    if (sensors_) sensors_->update(compass, accelerometer, now);
  }

 private:
  std::unique_ptr<PlatformSensors> sensors_ = platformSensors();
};

}  // namespace engine
