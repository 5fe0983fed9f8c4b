#include "engine/device/sensor_frames.hpp"

#include <cmath>

namespace engine {

namespace {

// 0, 90, 180 or 270: the screen turns in quarter turns.
int quarterTurn(int angle) { return ((angle % 360 + 360) % 360 + 45) / 90 % 4 * 90; }

}  // namespace

float screenHeading(double deviceTopHeading, int screenAngle) {
  double h = std::fmod(deviceTopHeading + quarterTurn(screenAngle), 360.0);
  if (h < 0) h += 360;
  return static_cast<float>(h);
}

std::optional<double> orientationHeading(std::optional<double> webkitCompassHeading, std::optional<double> alpha,
                                         bool absolute) {
  if (webkitCompassHeading && std::isfinite(*webkitCompassHeading) && *webkitCompassHeading >= 0)
    return *webkitCompassHeading;
  if (absolute && alpha && std::isfinite(*alpha)) return 360.0 - *alpha;
  return std::nullopt;
}

Vec3 screenAcceleration(Vec3 a, int screenAngle) {
  // The screen's right and up axes in device coordinates, turned with the screen content.
  float x = a.x, y = a.y;
  switch (quarterTurn(screenAngle)) {
    case 90: x = -a.y; y = a.x; break;
    case 180: x = -a.x; y = -a.y; break;
    case 270: x = a.y; y = -a.x; break;
    default: break;
  }
  const float g = static_cast<float>(kStandardGravity);
  return {-x / g, -y / g, -a.z / g};
}

}  // namespace engine
