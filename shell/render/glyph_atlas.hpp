// render/glyph_atlas: glyphs of engine::Font (FreeType on the desktop, stb_truetype in the
// browser) in one GL texture, and text laid out into quads from it with the font's own
// advances and kerning, so drawn text has the width the GUI measured.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/gui/gui_types.hpp"
#include "shell/render/gl.hpp"

namespace shell::render {

struct GlyphQuad {
  float x0, y0, x1, y1;  // pixels, y down, relative to the pen origin of the text
  float u0, v0, u1, v1;
};

class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;  // texels per side

  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  bool ok() const;
  // Lays out one line: x from 0, the baseline at y = ascender (so y = 0 is the line's top).
  // Returns the pen advance. Glyphs are added to the atlas as needed.
  float layoutLine(std::string_view utf8, int pixelSize, engine::FontStyle style,
                   const std::function<void(const GlyphQuad&)>& emit);
  float lineHeight(int pixelSize, engine::FontStyle style);
  // The atlas texture (made on first use); upload() sends new glyphs before drawing.
  GLuint texture();
  void upload();
  // Bumped when the atlas was cleared and earlier layouts are stale.
  uint64_t generation() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace shell::render
