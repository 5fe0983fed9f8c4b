// Font faces read by FreeType, hinted, as the desktop has always drawn them.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/gui/font_face.hpp"

namespace engine {

namespace {

// FreeType measures in 26.6 fixed point, 64 units to a pixel: 640 becomes 10.
float fromFixed(FT_Pos v) { return static_cast<float>(v) / 64.f; }

// One library handle, opened on first use and closed at exit. Faces must be released before it;
// the shared Font keeps that order because its constructor loads the faces, and statics are
// destroyed in reverse.
class FreeTypeLibrary {
 public:
  static FT_Library get() {
    static FreeTypeLibrary lib;
    return lib.lib_;
  }
  ~FreeTypeLibrary() {
    if (lib_) FT_Done_FreeType(lib_);
  }

 private:
  FreeTypeLibrary() {
    // A null handle makes loadFreeTypeFace() return null.
    if (FT_Init_FreeType(&lib_) != 0) lib_ = nullptr;
  }
  FT_Library lib_ = nullptr;
};

class FreeTypeFace final : public FontFace {
 public:
  explicit FreeTypeFace(FT_Face face) : face_(face) {}
  ~FreeTypeFace() override { FT_Done_Face(face_); }

  float advance(char32_t cp, int px) override {
    setSize(px);
    // A character without a glyph maps to index 0, so the face's missing glyph is measured.
    if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, cp), FT_LOAD_DEFAULT) != 0) return 0;
    return fromFixed(face_->glyph->advance.x);
  }

  float kerning(char32_t left, char32_t right, int px) override {
    if (!hasKerning()) return 0;
    setSize(px);
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face_, FT_Get_Char_Index(face_, left), FT_Get_Char_Index(face_, right),
                       FT_KERNING_DEFAULT, &delta) != 0)
      return 0;
    return fromFixed(delta.x);
  }

  bool hasKerning() const override { return FT_HAS_KERNING(face_); }

  float lineHeight(int px) override {
    setSize(px);
    return fromFixed(face_->size->metrics.height);
  }

  float ascender(int px) override {
    setSize(px);
    return fromFixed(face_->size->metrics.ascender);
  }

  bool hasGlyph(char32_t cp) override { return FT_Get_Char_Index(face_, cp) != 0; }

  bool rasterise(char32_t cp, int px, GlyphBitmap& out) override {
    setSize(px);
    if (FT_Load_Char(face_, cp, FT_LOAD_RENDER) != 0) return false;
    // The slot belongs to the face and is overwritten by the next load, so its pixels are copied
    // out.
    const FT_GlyphSlot slot = face_->glyph;
    out.width = static_cast<int>(slot->bitmap.width);
    out.height = static_cast<int>(slot->bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.advance = fromFixed(slot->advance.x);
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    // Source rows lie pitch bytes apart, which can be more than width; the copy packs them
    // tightly.
    for (int row = 0; row < out.height; ++row)
      std::copy_n(slot->bitmap.buffer + row * slot->bitmap.pitch, out.width,
                  out.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(out.width));
    return true;
  }

 private:
  // The size is state of the FT_Face, so each method that depends on it calls this first. size_
  // starts at 0, which is no valid size; Font passes at least 1.
  void setSize(int px) {
    if (px == size_) return;
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(px));
    size_ = px;
  }

  FT_Face face_;
  int size_ = 0;
};

}  // namespace

std::unique_ptr<FontFace> loadFreeTypeFace(const std::string& path) {
  FT_Library lib = FreeTypeLibrary::get();
  FT_Face face = nullptr;
  if (!lib || FT_New_Face(lib, path.c_str(), 0, &face) != 0) return nullptr;
  return std::make_unique<FreeTypeFace>(face);
}

std::unique_ptr<FontFace> loadPlatformFace(const std::string& path) { return loadFreeTypeFace(path); }

}  // namespace engine
