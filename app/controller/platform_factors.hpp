// controller/platform_factors: gesture speeds and the screen density factor per device.
//
// GUI sizes, marker sizes and pixel thresholds are divided by the density factor, so a
// dense phone screen shows them at the size a 233 dpi screen would.
#pragma once

#include <string>

#include "engine/device/profile.hpp"

struct PlatformFactors {
  float pinchzoomausnopeus;
  float raahausvaimennuskerroin;
  float alustakerroinPyoritys;
};

// Android's pinch speed grows with the pixel count in whole full-HD areas.
PlatformFactors platformFactors(engine::Platform platform, int width, int height);

struct DensityFactors {
  float nayttotiheyskerroin;
  float pyor2kerroin;
};

// current: the factor before the start-up (the class-level value); pyor2kerroin likewise.
DensityFactors densityFactors(float current, float pyor2kerroin, float dpi, const std::string& model,
                              engine::Platform platform);
