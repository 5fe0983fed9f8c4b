#include "engine/gui/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "engine/gui/text_wrap.hpp"
#include "engine/core/log.hpp"
#include "engine/text/utf8.hpp"

#ifndef MAASTO_CONTENT_DIR
#define MAASTO_CONTENT_DIR "content"
#endif

namespace engine {

namespace {

constexpr std::array<const char*, 4> kFaceFiles = {
    "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};

// Used only when no face could be loaded at all: rough DejaVu proportions.
constexpr float kEstimatedAdvanceEm = 0.6f;
constexpr float kEstimatedLineHeightEm = 1.17f;

// Pixel sizes outside this range are clamped; beyond it the cache keys would overflow and
// nothing on a screen needs more.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 4096;

int styleIndex(FontStyle s) { return static_cast<int>(s); }

int clampSize(int px) { return std::clamp(px, kMinPixelSize, kMaxPixelSize); }

void logProblem(const std::string& msg) { logWarning("font: " + msg); }

// The code points of a text; a byte that starts no well-formed sequence stands for U+FFFD.
std::vector<char32_t> codePoints(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) {
    int32_t cp = text::codePointAt(s, pos);
    out.push_back(cp < 0 ? U'\uFFFD' : static_cast<char32_t>(cp));
    pos += std::max<size_t>(1, text::charLengthAt(s, pos));
  }
  return out;
}

}  // namespace

struct Font::Impl {
  struct Face {
    FT_Face face = nullptr;
    std::string path;
    int pixelSize = 0;  // size the face is currently set to
  };

  FT_Library lib = nullptr;
  std::array<Face, 4> faces;
  std::string noPath;

  mutable std::unordered_map<uint64_t, float> advances;   // (size, style, codepoint)
  mutable std::unordered_map<uint64_t, float> kernings;   // (size, style, left, right)
  mutable std::unordered_map<uint64_t, float> lineHeights;  // (size, style)

  ~Impl() {
    for (Face& f : faces)
      if (f.face) FT_Done_Face(f.face);
    if (lib) FT_Done_FreeType(lib);
  }

  // The face that serves a style: its own, else the regular one, else none.
  Face* faceFor(FontStyle s) {
    if (faces[styleIndex(s)].face) return &faces[styleIndex(s)];
    if (faces[0].face) return &faces[0];
    return nullptr;
  }

  void setSize(Face& f, int px) {
    if (f.pixelSize == px) return;
    FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(px));
    f.pixelSize = px;
  }

  float advance(FontStyle s, int px, char32_t cp) {
    uint64_t key = (uint64_t(px) << 32) | (uint64_t(styleIndex(s)) << 24) | uint64_t(cp & 0xFFFFFF);
    auto it = advances.find(key);
    if (it != advances.end()) return it->second;
    float adv = 0;
    if (cp >= 0x20 && cp != 0x7F) {  // control characters take no room
      if (Face* f = faceFor(s)) {
        setSize(*f, px);
        FT_UInt glyph = FT_Get_Char_Index(f->face, cp);
        if (FT_Load_Glyph(f->face, glyph, FT_LOAD_DEFAULT) == 0)
          adv = static_cast<float>(f->face->glyph->advance.x) / 64.f;
      } else {
        adv = kEstimatedAdvanceEm * static_cast<float>(px);
      }
    }
    advances.emplace(key, adv);
    return adv;
  }

  float kerning(FontStyle s, int px, char32_t left, char32_t right) {
    Face* f = faceFor(s);
    if (!f || !FT_HAS_KERNING(f->face)) return 0;
    uint64_t key = (uint64_t(px) << 44) | (uint64_t(styleIndex(s)) << 42) |
                   (uint64_t(left & 0x1FFFFF) << 21) | uint64_t(right & 0x1FFFFF);
    auto it = kernings.find(key);
    if (it != kernings.end()) return it->second;
    setSize(*f, px);
    FT_Vector delta{0, 0};
    float k = 0;
    if (FT_Get_Kerning(f->face, FT_Get_Char_Index(f->face, left), FT_Get_Char_Index(f->face, right),
                       FT_KERNING_DEFAULT, &delta) == 0)
      k = static_cast<float>(delta.x) / 64.f;
    kernings.emplace(key, k);
    return k;
  }

  float lineHeight(FontStyle s, int px) {
    uint64_t key = (uint64_t(px) << 8) | uint64_t(styleIndex(s));
    auto it = lineHeights.find(key);
    if (it != lineHeights.end()) return it->second;
    float h = kEstimatedLineHeightEm * static_cast<float>(px);
    if (Face* f = faceFor(s)) {
      setSize(*f, px);
      h = static_cast<float>(f->face->size->metrics.height) / 64.f;
    }
    lineHeights.emplace(key, h);
    return h;
  }
};

std::vector<std::string> Font::defaultSearchDirs() {
  return {std::string(MAASTO_CONTENT_DIR) + "/fonts", "/usr/share/fonts/truetype/dejavu"};
}

Font::Font(std::vector<std::string> searchDirs) : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->lib) != 0) {
    impl_->lib = nullptr;
    logProblem("FreeType did not initialise; text sizes are estimates");
    return;
  }
  for (size_t i = 0; i < kFaceFiles.size(); ++i) {
    Impl::Face& face = impl_->faces[i];
    for (const std::string& dir : searchDirs) {
      std::string path = dir + "/" + kFaceFiles[i];
      std::error_code ec;
      if (!std::filesystem::is_regular_file(path, ec)) continue;
      if (FT_New_Face(impl_->lib, path.c_str(), 0, &face.face) == 0) {
        face.path = path;
        break;
      }
      face.face = nullptr;
      logProblem("cannot load font file " + path);
    }
    if (!face.face) {
      logProblem(std::string("font ") + kFaceFiles[i] + " not found; " +
                 (i == 0 ? "text sizes are estimates" : "measuring with the regular face"));
    }
  }
}

Font::~Font() = default;

Font& Font::shared() {
  static Font font;
  return font;
}

bool Font::ok() const {
  return std::all_of(impl_->faces.begin(), impl_->faces.end(),
                     [](const Impl::Face& f) { return f.face != nullptr; });
}

float Font::lineWidth(std::string_view line, int fontSize, FontStyle style) const {
  int px = clampSize(fontSize);
  float w = 0;
  char32_t prev = 0;
  for (char32_t cp : codePoints(line)) {
    if (prev) w += impl_->kerning(style, px, prev, cp);
    w += impl_->advance(style, px, cp);
    prev = cp;
  }
  return w;
}

float Font::lineHeight(int fontSize, FontStyle style) const {
  return impl_->lineHeight(style, clampSize(fontSize));
}

Vec2 Font::measure(std::string_view text, int fontSize, FontStyle style) const {
  auto lines = splitLines(text);
  float w = 0;
  for (std::string_view line : lines) w = std::max(w, lineWidth(line, fontSize, style));
  return {w, static_cast<float>(lines.size()) * lineHeight(fontSize, style)};
}

std::vector<std::string> Font::wrapLines(std::string_view text, float width, int fontSize,
                                         FontStyle style) const {
  return wrapText(text, width, [&](std::string_view line) { return lineWidth(line, fontSize, style); });
}

float Font::wrappedHeight(std::string_view text, float width, int fontSize, FontStyle style) const {
  return static_cast<float>(wrapLines(text, width, fontSize, style).size()) * lineHeight(fontSize, style);
}

int Font::missingGlyphs(std::string_view text, FontStyle style) const {
  Impl::Face* f = impl_->faceFor(style);
  int missing = 0;
  for (char32_t cp : codePoints(text)) {
    if (cp < 0x20 || cp == 0x7F) continue;
    if (!f || FT_Get_Char_Index(f->face, cp) == 0) ++missing;
  }
  return missing;
}

const std::string& Font::fontPath(FontStyle style) const {
  const Impl::Face& f = impl_->faces[styleIndex(style)];
  return f.face ? f.path : impl_->noPath;
}

}  // namespace engine
