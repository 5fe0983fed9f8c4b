// Font faces read by stb_truetype, which builds for WebAssembly. stb does not hint, so
// advances, kerning and line metrics are rounded to whole pixels the way FreeType grid-fits
// them: the ascender up, the rest to the nearest pixel, and kerning below 25 pixels per em
// scaled down, lest small text look pinched.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/gui/font_face.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

constexpr int kFullKerningPx = 25;

class StbFace final : public FontFace {
 public:
  // Fills the face from the file's bytes; false when they are not a font stb can read.
  bool init(std::vector<unsigned char> bytes) {
    data_ = std::move(bytes);
    const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info_, data_.data(), offset)) return false;
    stbtt_GetFontVMetrics(&info_, &ascent_, &descent_, &lineGap_);
    unitsPerEm_ = ttUSHORT(data_.data() + info_.head + 18);
    return unitsPerEm_ > 0;
  }

  float advance(char32_t cp, int px) override {
    int width = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_, glyph(cp), &width, &bearing);
    return pixels(width, px);
  }

  // In 1/64 pixels with FreeType's roundings, so that a pair just at a half pixel goes the
  // same way.
  float kerning(char32_t left, char32_t right, int px) override {
    const int64_t units = stbtt_GetGlyphKernAdvance(&info_, glyph(left), glyph(right));
    if (units == 0) return 0;
    const int64_t scale16 = divideRounded(int64_t(px) * 64 * 65536, unitsPerEm_);
    int64_t k = divideRounded(units * scale16, 65536);
    if (px < kFullKerningPx) k = divideRounded(k * px, kFullKerningPx);
    return static_cast<float>(floorDiv(k + 32, 64));
  }

  bool hasKerning() const override { return info_.kern != 0 || info_.gpos != 0; }

  float lineHeight(int px) override { return pixels(ascent_ - descent_ + lineGap_, px); }

  float ascender(int px) override { return std::ceil(static_cast<float>(ascent_) * scale(px)); }

  bool hasGlyph(char32_t cp) override { return glyph(cp) != 0; }

  bool rasterise(char32_t cp, int px, GlyphBitmap& out) override {
    const int g = glyph(cp);
    const float s = scale(px);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info_, g, s, s, &x0, &y0, &x1, &y1);
    out.width = std::max(0, x1 - x0);
    out.height = std::max(0, y1 - y0);
    out.left = x0;
    out.top = -y0;
    out.advance = advance(cp, px);
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    if (!out.pixels.empty()) stbtt_MakeGlyphBitmap(&info_, out.pixels.data(), out.width, out.height, out.width, s, s, g);
    return true;
  }

 private:
  int glyph(char32_t cp) { return stbtt_FindGlyphIndex(&info_, static_cast<int>(cp)); }
  float scale(int px) { return stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(px)); }
  static float nearestPixel(float v) { return std::floor(v + 0.5f); }
  // Halves away from zero.
  static int64_t divideRounded(int64_t a, int64_t b) { return (a < 0 ? a - b / 2 : a + b / 2) / b; }
  static int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
  float pixels(int fontUnits, int px) { return nearestPixel(static_cast<float>(fontUnits) * scale(px)); }

  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  int64_t unitsPerEm_ = 0;
};

}  // namespace

std::unique_ptr<FontFace> loadStbFace(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto face = std::make_unique<StbFace>();
  if (bytes.empty() || !face->init(std::move(bytes))) return nullptr;
  return face;
}

}  // namespace engine
