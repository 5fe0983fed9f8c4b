// Render-test image comparison: a pixel differs when any channel is off by more than the
// tolerance; a case passes while the share of differing pixels stays within its allowance.
#pragma once

#include "shell/render/image.hpp"

struct ImageDiff {
  bool sameSize = false;
  size_t differing = 0;
  double share = 0;              // differing / all pixels
  shell::render::Image picture;  // differing pixels red over a faded copy of the expected
};

ImageDiff compareImages(const shell::render::Image& expected, const shell::render::Image& actual, int tolerance);
