// gui/font_face: one font file as the text metrics and the renderer need it. FreeType reads
// it on the desktop and stb_truetype in the browser (and in the desktop test that holds the
// two to the same numbers); Font picks the build's library through loadPlatformFace.
//
// Sizes are pixel sizes of the em. Advances, kerning and line metrics are whole pixels, as
// hinted text is laid out, so both libraries measure a line the same.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Anti-aliased coverage of one glyph, one byte per pixel, rows from the top. left and top
// place the bitmap's upper left corner from the pen position on the baseline (top: up).
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;
  float advance = 0;
  std::vector<uint8_t> pixels;
};

class FontFace {
 public:
  virtual ~FontFace() = default;

  virtual float advance(char32_t cp, int px) = 0;
  virtual float kerning(char32_t left, char32_t right, int px) = 0;
  virtual bool hasKerning() const = 0;
  // Baseline to baseline, and baseline to the top of the line.
  virtual float lineHeight(int px) = 0;
  virtual float ascender(int px) = 0;
  virtual bool hasGlyph(char32_t cp) = 0;
  // False when the glyph cannot be drawn; a blank glyph gives an empty bitmap and true.
  virtual bool rasterise(char32_t cp, int px, GlyphBitmap& out) = 0;
};

using FontFaceLoader = std::unique_ptr<FontFace> (*)(const std::string& path);

// Null when the file cannot be read as a font.
std::unique_ptr<FontFace> loadStbFace(const std::string& path);
std::unique_ptr<FontFace> loadFreeTypeFace(const std::string& path);  // the desktop build only
// The library of this build.
std::unique_ptr<FontFace> loadPlatformFace(const std::string& path);

}  // namespace engine
