// device/platform_services: what the platform itself gives the device services. The desktop
// has a gpsd client but no location, compass or browser of its own (its shell simulates
// them); the browser has the Geolocation, DeviceOrientation and DeviceMotion APIs and
// window.open, but no gpsd.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/device/location_reading.hpp"
#include "engine/device/profile.hpp"
#include "engine/device/sensors.hpp"

namespace engine {

// A location source that reports by itself, polled once a frame.
class LiveLocationSource {
 public:
  virtual ~LiveLocationSource() = default;
  // The service is started (again): true when the source runs or may yet get a fix.
  virtual bool start() = 0;
  // The latest reading that arrived since the last poll.
  virtual std::optional<LocationReading> poll() = 0;
  virtual bool failed() const = 0;
  // Whether the user lets the application locate the device, when the source can tell.
  virtual std::optional<bool> enabledByUser() const { return std::nullopt; }
};

// A gpsd at host:port; null (with a log line) when it cannot be used.
std::unique_ptr<LiveLocationSource> connectGpsdSource(const std::string& host, int port);
// The platform's own location service; null when it has none.
std::unique_ptr<LiveLocationSource> platformLocationSource();

// The platform's compass and accelerometer, read into the device's once a frame.
class PlatformSensors {
 public:
  virtual ~PlatformSensors() = default;
  // The application switches the compass on and off through compass.enabled; a compass
  // that gives no heading is switched off again, as a device without one reports it.
  virtual void update(Compass& compass, Accelerometer& accelerometer, double now) = 0;
};

// Null when the platform has none.
std::unique_ptr<PlatformSensors> platformSensors();

// How the platform opens a web address (already checked to be http or https); empty when
// the shell has to say.
std::function<void(const std::string&)> platformUrlOpener();

}  // namespace engine
