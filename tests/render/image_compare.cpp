/*
 * Compares two images texel by texel and paints where they differ.
 */
#include "tests/render/image_compare.hpp"

#include <cstdlib>

ImageDiff compareImages(const shell::render::Image& e, const shell::render::Image& a, int tolerance) {
  ImageDiff d;
  // On a mismatch or an empty expected image share stays 0, so callers must check sameSize first.
  d.sameSize = e.width == a.width && e.height == a.height && !e.empty();
  if (!d.sameSize) return d;
  d.picture = e;
  const size_t n = static_cast<size_t>(e.width) * e.height;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* pe = &e.rgba[i * 4];
    const uint8_t* pa = &a.rgba[i * 4];
    uint8_t* out = &d.picture.rgba[i * 4];
    bool off = false;
    for (int c = 0; c < 4; ++c) off = off || std::abs(pe[c] - pa[c]) > tolerance;
    if (off) {
      ++d.differing;
      out[0] = 255, out[1] = 0, out[2] = 0, out[3] = 255;
    } else {
      // Fades into 160..223: 0 becomes 160 and 255 becomes 63 + 160 = 223.
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(pe[c] / 4 + 160);
    }
  }
  d.share = static_cast<double>(d.differing) / static_cast<double>(n);
  return d;
}
