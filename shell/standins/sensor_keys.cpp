/*
 * Changes the device's compass and accelerometer values in place when a key is one of F5 to F9,
 * then logs the new state; other keys leave the device untouched.
 */
#include "shell/standins/sensor_keys.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"

namespace standins {

bool sensorKey(engine::Device& device, std::string_view key) {
  auto& compass = device.compass;
  auto& acc = device.accelerometer.acceleration;
  if (key == "f5" || key == "f6") {
    // fmod keeps the sign of its dividend, so turning down adds 355 instead of subtracting 5:
    // heading 0 becomes 355, not -5.
    const float step = key == "f5" ? 360 - kHeadingStepDeg : kHeadingStepDeg;
    compass.enabled = true;
    compass.trueHeading = std::fmod(compass.trueHeading + step, 360.f);
  } else if (key == "f7") {
    acc.y = std::max(-1.f, acc.y - kTiltStepG);
  } else if (key == "f8") {
    acc.y = std::min(1.f, acc.y + kTiltStepG);
  } else if (key == "f9") {
    compass.enabled = !compass.enabled;
  } else {
    return false;
  }
  device.playSensors();
  compass.magneticHeading = compass.trueHeading;
  engine::logInfo("maasto: compass " + std::string(compass.enabled ? "on" : "off") + " heading " +
                  std::to_string(compass.trueHeading) + ", tilt " + std::to_string(acc.y) + " g");
  return true;
}

}  // namespace standins
