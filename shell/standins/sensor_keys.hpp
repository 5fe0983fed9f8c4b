// standins/sensor_keys: the compass and the tilt of a phone, played with function keys.
//
// F5/F6 turn the compass heading down/up a step (and switch the compass on), F7/F8 tilt the
// device back/forward a step, F9 switches the compass. Once a key has played them, the
// platform's own sensors are no longer read, so a browser without a compass keeps the keys'.
#pragma once

#include <string_view>

#include "engine/device/device.hpp"

namespace standins {

inline constexpr float kHeadingStepDeg = 5;
inline constexpr float kTiltStepG = 0.05f;

// `key` is the engine's key name ("f5"); true when it was one of the sensor keys.
bool sensorKey(engine::Device& device, std::string_view key);

}  // namespace standins
