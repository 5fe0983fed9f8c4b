#include "shell/render/glyph_atlas.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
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
  FT_Library lib = nullptr;
  std::array<FT_Face, 4> faces{};
  std::array<int, 4> faceSize{};
  std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kSize) * kSize, 0);
  std::unordered_map<uint64_t, Glyph> glyphs;
  int shelfX = 0, shelfY = 0, shelfH = 0;
  bool dirty = true;
  GLuint tex = 0;
  uint64_t generation = 1;

  ~Impl() {
    for (FT_Face f : faces)
      if (f) FT_Done_Face(f);
    if (lib) FT_Done_FreeType(lib);
    if (tex) glDeleteTextures(1, &tex);
  }

  FT_Face face(FontStyle s, int px) {
    int i = static_cast<int>(s);
    FT_Face f = faces[static_cast<size_t>(i)] ? faces[static_cast<size_t>(i)] : faces[0];
    if (!f) return nullptr;
    int idx = f == faces[0] ? 0 : i;
    if (faceSize[static_cast<size_t>(idx)] != px) {
      FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(px));
      faceSize[static_cast<size_t>(idx)] = px;
    }
    return f;
  }

  void clear() {
    std::fill(pixels.begin(), pixels.end(), 0);
    glyphs.clear();
    shelfX = shelfY = shelfH = 0;
    dirty = true;
    ++generation;
  }

  const Glyph* glyph(FontStyle s, int px, char32_t cp) {
    uint64_t key = (uint64_t(px) << 32) | (uint64_t(static_cast<int>(s)) << 24) | uint64_t(cp & 0xFFFFFF);
    if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
    FT_Face f = face(s, px);
    if (!f) return nullptr;
    Glyph g;
    if (FT_Load_Char(f, cp, FT_LOAD_RENDER) == 0) {
      FT_GlyphSlot slot = f->glyph;
      g.w = static_cast<int>(slot->bitmap.width);
      g.h = static_cast<int>(slot->bitmap.rows);
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.advance = static_cast<float>(slot->advance.x) / 64.f;
      if (g.w > 0 && g.h > 0) {
        if (shelfX + g.w + kPad > kSize) {
          shelfX = 0;
          shelfY += shelfH + kPad;
          shelfH = 0;
        }
        if (shelfY + g.h + kPad > kSize || g.w + kPad > kSize) {
          // Full: start over; glyphs of this frame are added again as they are asked for.
          engine::logDebug("render: glyph atlas full, cleared");
          clear();
          if (g.h + kPad > kSize || g.w + kPad > kSize) return nullptr;
        }
        g.x = shelfX;
        g.y = shelfY;
        for (int row = 0; row < g.h; ++row)
          std::copy_n(slot->bitmap.buffer + row * slot->bitmap.pitch, g.w,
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
  if (FT_Init_FreeType(&impl_->lib) != 0) {
    impl_->lib = nullptr;
    engine::logWarning("render: FreeType did not initialise; no text is drawn");
    return;
  }
  const FontStyle styles[4] = {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldAndItalic};
  for (size_t i = 0; i < 4; ++i) {
    const std::string& path = engine::Font::shared().fontPath(styles[i]);
    if (path.empty() || FT_New_Face(impl_->lib, path.c_str(), 0, &impl_->faces[i]) != 0) {
      impl_->faces[i] = nullptr;
      if (i == 0) engine::logWarning("render: no regular font face; no text is drawn");
    }
  }
}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::ok() const { return impl_->faces[0] != nullptr; }

uint64_t GlyphAtlas::generation() const { return impl_->generation; }

float GlyphAtlas::lineHeight(int px, FontStyle style) {
  px = std::clamp(px, 1, kMaxPixelSize);
  FT_Face f = impl_->face(style, px);
  return f ? static_cast<float>(f->size->metrics.height) / 64.f : static_cast<float>(px) * 1.17f;
}

float GlyphAtlas::layoutLine(std::string_view s, int px, FontStyle style,
                             const std::function<void(const GlyphQuad&)>& emit) {
  px = std::clamp(px, 1, kMaxPixelSize);
  FT_Face f = impl_->face(style, px);
  if (!f) return 0;
  float ascender = static_cast<float>(f->size->metrics.ascender) / 64.f;
  float pen = 0;
  FT_UInt prev = 0;
  const float inv = 1.f / kSize;
  for (size_t pos = 0; pos < s.size();) {
    int32_t cp = engine::text::codePointAt(s, pos);
    pos += std::max<size_t>(1, engine::text::charLengthAt(s, pos));
    char32_t c = cp < 0 ? U'\uFFFD' : static_cast<char32_t>(cp);
    if (c < 0x20 || c == 0x7F) continue;
    FT_UInt index = FT_Get_Char_Index(f, c);
    if (prev && FT_HAS_KERNING(f)) {
      FT_Vector k{0, 0};
      if (FT_Get_Kerning(f, prev, index, FT_KERNING_DEFAULT, &k) == 0) pen += static_cast<float>(k.x) / 64.f;
    }
    prev = index;
    const Impl::Glyph* g = impl_->glyph(style, px, c);
    f = impl_->face(style, px);  // a new glyph may have set another size on a shared face
    if (!g) continue;
    if (g->w > 0 && emit) {
      GlyphQuad q;
      q.x0 = pen + static_cast<float>(g->left);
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
    impl_->dirty = true;
  }
  return impl_->tex;
}

void GlyphAtlas::upload() {
  glBindTexture(GL_TEXTURE_2D, texture());
  if (impl_->dirty) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, impl_->pixels.data());
    impl_->dirty = false;
  }
}

}  // namespace shell::render
