// device/sensors: compass and accelerometer values, set by the desktop's simulated controls
// or by scenarios, read by the application as a phone's sensors.
#pragma once

#include "engine/math/vec.hpp"

namespace engine {

class Compass {
 public:
  bool enabled = false;
  float trueHeading = 0;      // degrees clockwise from true north
  float magneticHeading = 0;  // degrees clockwise from magnetic north
};

class Accelerometer {
 public:
  // In g, device axes; lying flat face up reads straight down.
  Vec3 acceleration{0, 0, -1};
};

}  // namespace engine
