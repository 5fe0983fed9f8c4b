// gui/font: text metrics from the real font files (FreeType, DejaVu Sans in four styles).
//
// Sizes are pixel sizes. A line's width is the sum of its hinted glyph advances plus pair
// kerning; a text's height is its number of lines times the line height of the face. Advances
// are cached per (size, style, codepoint). The files are looked up in content/fonts first,
// then in the system's DejaVu folder; the desktop renderer rasterises from the same files
// (fontPath) so what is measured is what is drawn.
//
// Main thread only: the caches are not locked.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/gui_types.hpp"
#include "engine/math/vec.hpp"

namespace engine {

class Font {
 public:
  static Font& shared();

  // Loads the four faces from the first folder that holds them all; a face that fails to
  // load is logged and measured with the regular face (or, with no face at all, by an
  // estimate of 0.6 em per character, so layouts still work).
  explicit Font(std::vector<std::string> searchDirs = defaultSearchDirs());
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
