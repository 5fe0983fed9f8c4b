/*
 * Caches glyph bitmaps in a CPU-side image and mirrors that image into one GL texture. layoutLine
 * asks Impl::glyph for each character, which packs new bitmaps into rows, and emits quads; upload
 * then sends the image if it changed. Lay out before uploading, or quads may point at texels the
 * texture lacks. A full atlas is cleared even in the middle of a line, and the raised generation
 * tells callers that earlier quads are stale.
 */
#include "shell/render/glyph_atlas.hpp"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/gui/font.hpp"
#include "engine/text/utf8.hpp"

namespace shell::render {

using engine::FontStyle;

namespace {
constexpr int kPad = 1;          // texels between glyphs, against bleeding under filtering
constexpr int kMaxPixelSize = 512;
}  // namespace

struct GlyphAtlas::Impl {
  struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;  // in the atlas
    int left = 0, top = 0;           // bearing
    float advance = 0;
  };
  // The glyphs come from the font the GUI measures with, so drawn text has the measured width.
  const engine::Font& font = engine::Font::shared();
  std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kSize) * kSize, 0);
  std::unordered_map<uint64_t, Glyph> glyphs;
  engine::GlyphBitmap bitmap;  // reused for each new glyph
  // The open row: next free x, top edge and tallest glyph so far. Earlier rows are not revisited
  // for leftover space.
  int shelfX = 0, shelfY = 0, shelfH = 0;
  bool dirty = true;
  GLuint tex = 0;
  uint64_t generation = 1;

  // Needs the GL context that made the texture to be current still.
  ~Impl() {
    if (tex) glDeleteTextures(1, &tex);
  }

  // Invalidates every Glyph pointer handed out earlier as well as the quads built from them.
  void clear() {
    std::fill(pixels.begin(), pixels.end(), 0);
    glyphs.clear();
    shelfX = shelfY = shelfH = 0;
    dirty = true;
    ++generation;
  }

  // The pointer holds until the next clear(), as unordered_map keeps element addresses when it
  // grows. A glyph that fails to rasterise is stored empty with zero advance, so it is not tried
  // again before a clear.
  const Glyph* glyph(FontStyle s, int px, char32_t cp) {
    // Pixel size sits from bit 32 up, style from bit 24, code point in the low 24 bits. Size 16,
    // style value 1 and 'A' (0x41) give 0x1001000041.
    uint64_t key = (uint64_t(px) << 32) | (uint64_t(static_cast<int>(s)) << 24) | uint64_t(cp & 0xFFFFFF);
    if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
    Glyph g;
    if (font.rasterise(cp, px, s, bitmap)) {
      g.w = bitmap.width;
      g.h = bitmap.height;
      g.left = bitmap.left;
      g.top = bitmap.top;
      g.advance = bitmap.advance;
      if (g.w > 0 && g.h > 0) {
        // With shelfX 1000 and a glyph 30 wide, 1000 + 30 + 1 exceeds 1024, so a new row starts; a
        // row at y 0 with height 20 puts it at y 21.
        if (shelfX + g.w + kPad > kSize) {
          shelfX = 0;
          shelfY += shelfH + kPad;
          shelfH = 0;
        }
        if (shelfY + g.h + kPad > kSize || g.w + kPad > kSize) {
          // Full: start over; glyphs of this frame are added again as they are asked for.
          engine::logDebug("render: glyph atlas full, cleared");
          clear();
          // The cleared atlas starts at 0, 0, so only a glyph too large for the whole texture
          // still fails here.
          if (g.h + kPad > kSize || g.w + kPad > kSize) return nullptr;
        }
        g.x = shelfX;
        g.y = shelfY;
        for (int row = 0; row < g.h; ++row)
          std::copy_n(bitmap.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(g.w), g.w,
                      pixels.data() + static_cast<size_t>(g.y + row) * kSize + g.x);
        shelfX += g.w + kPad;
        shelfH = std::max(shelfH, g.h);
        dirty = true;
      }
    }
    return &glyphs.emplace(key, g).first->second;
  }
};

GlyphAtlas::GlyphAtlas() : impl_(std::make_unique<Impl>()) {
  if (!ok()) engine::logWarning("render: no regular font face; no text is drawn");
}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::ok() const { return !impl_->font.fontPath(FontStyle::Normal).empty(); }

uint64_t GlyphAtlas::generation() const { return impl_->generation; }

float GlyphAtlas::lineHeight(int px, FontStyle style) {
  return impl_->font.lineHeight(std::clamp(px, 1, kMaxPixelSize), style);
}

// An empty emit only measures the line, though glyphs still enter the atlas. Without a font the
// result is 0.
float GlyphAtlas::layoutLine(std::string_view s, int px, FontStyle style,
                             const std::function<void(const GlyphQuad&)>& emit) {
  if (!ok()) return 0;
  px = std::clamp(px, 1, kMaxPixelSize);
  const float ascender = impl_->font.ascender(px, style);
  float pen = 0;
  char32_t prev = 0;
  const float inv = 1.f / kSize;
  for (size_t pos = 0; pos < s.size();) {
    int32_t cp = engine::text::codePointAt(s, pos);
    // Steps at least one byte so that a reported length of 0 cannot stall the loop.
    pos += std::max<size_t>(1, engine::text::charLengthAt(s, pos));
    char32_t c = cp < 0 ? U'\uFFFD' : static_cast<char32_t>(cp);
    // Control characters are skipped before prev changes, so kerning joins the characters on
    // either side of them.
    if (c < 0x20 || c == 0x7F) continue;
    if (prev) pen += impl_->font.kerning(prev, c, px, style);
    prev = c;
    const Impl::Glyph* g = impl_->glyph(style, px, c);
    if (!g) continue;
    if (g->w > 0 && emit) {
      GlyphQuad q;
      q.x0 = pen + static_cast<float>(g->left);
      // With ascender 20 and top 15 the quad starts at y 5, measured down from the line's top.
      q.y0 = ascender - static_cast<float>(g->top);
      q.x1 = q.x0 + static_cast<float>(g->w);
      q.y1 = q.y0 + static_cast<float>(g->h);
      q.u0 = static_cast<float>(g->x) * inv;
      q.v0 = static_cast<float>(g->y) * inv;
      q.u1 = static_cast<float>(g->x + g->w) * inv;
      q.v1 = static_cast<float>(g->y + g->h) * inv;
      emit(q);
    }
    pen += g->advance;
  }
  return pen;
}

GLuint GlyphAtlas::texture() {
  if (!impl_->tex) {
    glGenTextures(1, &impl_->tex);
    glBindTexture(GL_TEXTURE_2D, impl_->tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The new texture has no storage yet; setting dirty makes the next upload allocate and fill
    // it.
    impl_->dirty = true;
  }
  return impl_->tex;
}

void GlyphAtlas::upload() {
  glBindTexture(GL_TEXTURE_2D, texture());
  if (impl_->dirty) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sends the whole image each time, one byte per texel into the red channel. The texture stays
    // bound afterwards, even when nothing was sent.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, impl_->pixels.data());
    impl_->dirty = false;
  }
}

}  // namespace shell::render
