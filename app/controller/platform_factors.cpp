/*
 * Picks gesture constants by platform, then corrects density by dpi and by device model name,
 * keeping no state of its own.
 */
#include "app/controller/platform_factors.hpp"

#include <algorithm>

PlatformFactors platformFactors(engine::Platform platform, int width, int height) {
  switch (platform) {
    case engine::Platform::Android: {
      // Integer division: 1280 x 720 gives 0, raised to 0.35 (speed 70), while 3840 x 2160 gives
      // 4, capped at 2 (speed 400).
      int q = (width * height) / 2073600;  // whole 1920 x 1080 areas
      float k = std::min(2.0f, std::max(0.35f, static_cast<float>(q)));
      return {200.0f * k, 4, 0.5f};
    }
    case engine::Platform::IOS:
      return {150, 4, 0.3f};
    default:
      return {300, 20, 1};
  }
}

DensityFactors densityFactors(float current, float pyor2kerroin, float dpi, const std::string& model,
                              engine::Platform platform) {
  DensityFactors d{current, pyor2kerroin};
  if (dpi > 233) d.nayttotiheyskerroin = 233.0f / dpi;
  // The class-level factor is 0 before the first start, and callers divide by the result.
  if (d.nayttotiheyskerroin == 0) d.nayttotiheyskerroin = 1;
  if (model.find("iPhone") != std::string::npos) {
    d.pyor2kerroin = 8;
    d.nayttotiheyskerroin *= 0.9f;
  }
  if (model.find("iPad") != std::string::npos) {
    d.pyor2kerroin = 8;
    d.nayttotiheyskerroin *= 0.65f;
  }
  if (platform == engine::Platform::Android) d.pyor2kerroin = 8;
  return d;
}
