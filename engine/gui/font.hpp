// gui/font: text metrics and glyph images from the real font files (DejaVu Sans in four
// styles), read by FreeType on the desktop and by stb_truetype in the browser (font_face).
//
// Sizes are pixel sizes. A line's width is the sum of its whole-pixel glyph advances plus
// pair kerning; a text's height is its number of lines times the line height of the face.
// Advances are cached per (size, style, codepoint), so measuring known text allocates
// nothing. The files are looked up in content/fonts first, then in the system's DejaVu
// folder; a renderer draws with rasterise() so what is measured is what is drawn.
//
// Main thread only: the caches are not locked.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/font_face.hpp"
#include "engine/gui/gui_types.hpp"
#include "engine/math/vec.hpp"

namespace engine {

class Font {
 public:
  static Font& shared();

  // Loads the four faces from the first folder that holds them all; a face that fails to
  // load is logged and measured with the regular face (or, with no face at all, by an
  // estimate of 0.6 em per character, so layouts still work).
  // The loader reads one file; the build's own library unless a test asks for another.
  explicit Font(std::vector<std::string> searchDirs = defaultSearchDirs(),
                FontFaceLoader loader = loadPlatformFace);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  static std::vector<std::string> defaultSearchDirs();

  // True when every face loaded from a font file.
  bool ok() const;

  // Width of the longest line and lines × line height.
  Vec2 measure(std::string_view utf8, int fontSize, FontStyle style) const;
  float lineWidth(std::string_view utf8Line, int fontSize, FontStyle style) const;
  float lineHeight(int fontSize, FontStyle style) const;
  // Baseline below the top of a line.
  float ascender(int fontSize, FontStyle style) const;
  float advance(char32_t cp, int fontSize, FontStyle style) const;
  // Added between the advances of a pair.
  float kerning(char32_t left, char32_t right, int fontSize, FontStyle style) const;
  // The glyph's coverage bitmap for a renderer; false for control characters and without a face.
  bool rasterise(char32_t cp, int fontSize, FontStyle style, GlyphBitmap& out) const;
  // Height of the text word-wrapped at blanks within width.
  float wrappedHeight(std::string_view utf8, float width, int fontSize, FontStyle style) const;
  std::vector<std::string> wrapLines(std::string_view utf8, float width, int fontSize,
                                     FontStyle style) const;
  // Characters the face has no glyph for (they measure as the face's missing glyph).
  int missingGlyphs(std::string_view utf8, FontStyle style) const;

  // File the style was loaded from, "" if none.
  const std::string& fontPath(FontStyle style) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
