// device/sensor_frames: turning a browser's sensor events into the readings the application
// expects of a phone: headings and accelerations as the screen is held, not as the device's
// hardware axes lie. Pure functions, so the rules are tested without a browser.
#pragma once

#include <optional>

#include "engine/math/vec.hpp"

namespace engine {

// Standard gravity, m/s^2.
inline constexpr double kStandardGravity = 9.80665;

// The heading of the screen's top edge, 0..360 clockwise from north, from the heading of the
// device's top edge and the screen's angle (counter-clockwise turn of the screen content,
// as screen.orientation.angle gives it: 90 when the device's top is on the left).
float screenHeading(double deviceTopHeading, int screenAngle);

// The device heading a DeviceOrientation event gives: iOS's webkitCompassHeading where
// present, else 360 - alpha of an event measured against the earth (absolute); nothing for a
// relative alpha, which is no compass.
std::optional<double> orientationHeading(std::optional<double> webkitCompassHeading, std::optional<double> alpha,
                                         bool absolute);

// A DeviceMotion accelerationIncludingGravity (m/s^2, device axes, lying flat face up reads
// +z) as g along the screen's axes with the phone convention (flat face up reads (0, 0, -1),
// upright reads (0, -1, 0)).
Vec3 screenAcceleration(Vec3 includingGravity, int screenAngle);

}  // namespace engine
