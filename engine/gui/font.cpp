/*
 * Measures text and fetches glyph images through up to four faces, one for each style, and caches
 * the numbers. Measuring clamps the pixel size, picks the face for the style and goes through the
 * caches in Impl; widths add up advances and pair kerning, and the wrapping and whole-text methods
 * build on lineWidth() and lineHeight(). A style without its own face uses the regular one, and
 * without that the sizes are estimated, so layout gets numbers even with no font files.
 */
#include "engine/gui/font.hpp"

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

// Indexed by styleIndex(), so the order must match the values of FontStyle; slot 0 is the face the
// others fall back to.
constexpr std::array<const char*, 4> kFaceFiles = {
    "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};

// Used only when no face could be loaded at all: rough DejaVu proportions.
constexpr float kEstimatedAdvanceEm = 0.6f;
constexpr float kEstimatedLineHeightEm = 1.17f;
constexpr float kEstimatedAscenderEm = 0.93f;

// Pixel sizes outside this range are clamped; beyond it the cache keys would overflow and
// nothing on a screen needs more.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 4096;

int styleIndex(FontStyle s) { return static_cast<int>(s); }

int clampSize(int px) { return std::clamp(px, kMinPixelSize, kMaxPixelSize); }

void logProblem(const std::string& msg) { logWarning("font: " + msg); }

// The code point at pos, stepping pos past it; a byte that starts no well-formed sequence
// stands for U+FFFD.
char32_t nextCodePoint(std::string_view s, size_t& pos) {
  // A negative result marks malformed input. Stepping at least one byte keeps the callers' loops
  // moving even if the length comes back as 0.
  const int32_t cp = text::codePointAt(s, pos);
  pos += std::max<size_t>(1, text::charLengthAt(s, pos));
  return cp < 0 ? U'\uFFFD' : static_cast<char32_t>(cp);
}

// Tabs and line breaks are among these: they add no advance and are neither drawn nor counted as
// missing.
bool takesNoRoom(char32_t cp) { return cp < 0x20 || cp == 0x7F; }

}  // namespace

struct Font::Impl {
  std::array<std::unique_ptr<FontFace>, 4> faces;
  std::array<std::string, 4> paths;
  std::string noPath;

  struct LineMetrics {
    float height, ascender;
  };
  mutable std::unordered_map<uint64_t, float> advances;          // (size, style, codepoint)
  mutable std::unordered_map<uint64_t, float> kernings;          // (size, style, left, right)
  mutable std::unordered_map<uint64_t, LineMetrics> lineMetrics;  // (size, style)

  // The face that serves a style: its own, else the regular one, else none.
  FontFace* faceFor(FontStyle s) const {
    if (faces[styleIndex(s)]) return faces[styleIndex(s)].get();
    return faces[0].get();
  }

  float advance(FontStyle s, int px, char32_t cp) const {
    // The size sits from bit 32, the style from bit 24 and the code point in the low 24 bits, so
    // the parts do not overlap.
    uint64_t key = (uint64_t(px) << 32) | (uint64_t(styleIndex(s)) << 24) | uint64_t(cp & 0xFFFFFF);
    auto it = advances.find(key);
    if (it != advances.end()) return it->second;
    float adv = 0;
    if (!takesNoRoom(cp)) {
      FontFace* f = faceFor(s);
      adv = f ? f->advance(cp, px) : kEstimatedAdvanceEm * static_cast<float>(px);
    }
    advances.emplace(key, adv);
    return adv;
  }

  float kerning(FontStyle s, int px, char32_t left, char32_t right) const {
    FontFace* f = faceFor(s);
    if (!f || !f->hasKerning()) return 0;
    // 21 bits hold a code point up to 0x10FFFF, so the pair fills bits 0 to 41, the style 42 and
    // 43, and the size starts at 44; the largest, 4096, reaches bit 56.
    uint64_t key = (uint64_t(px) << 44) | (uint64_t(styleIndex(s)) << 42) |
                   (uint64_t(left & 0x1FFFFF) << 21) | uint64_t(right & 0x1FFFFF);
    auto it = kernings.find(key);
    if (it != kernings.end()) return it->second;
    float k = f->kerning(left, right, px);
    kernings.emplace(key, k);
    return k;
  }

  const LineMetrics& lines(FontStyle s, int px) const {
    uint64_t key = (uint64_t(px) << 8) | uint64_t(styleIndex(s));
    auto it = lineMetrics.find(key);
    if (it != lineMetrics.end()) return it->second;
    // The estimate stands when no face serves the style: at 20 px a line is 23.4 high with its
    // baseline 18.6 down.
    LineMetrics m{kEstimatedLineHeightEm * static_cast<float>(px), kEstimatedAscenderEm * static_cast<float>(px)};
    if (FontFace* f = faceFor(s)) m = {f->lineHeight(px), f->ascender(px)};
    // References to unordered_map elements survive later inserts, so the caller may hold this one.
    return lineMetrics.emplace(key, m).first->second;
  }
};

std::vector<std::string> Font::defaultSearchDirs() {
  return {std::string(MAASTO_CONTENT_DIR) + "/fonts", "/usr/share/fonts/truetype/dejavu"};
}

// Each face searches the folders on its own, in order, and stops at the first file that loads, so
// the four may come from different folders. A file that exists but fails is logged and the next
// folder is tried.
Font::Font(std::vector<std::string> searchDirs, FontFaceLoader loader) : impl_(std::make_unique<Impl>()) {
  for (size_t i = 0; i < kFaceFiles.size(); ++i) {
    for (const std::string& dir : searchDirs) {
      std::string path = dir + "/" + kFaceFiles[i];
      std::error_code ec;
      // The error_code form returns false for a folder it cannot look into instead of throwing.
      if (!std::filesystem::is_regular_file(path, ec)) continue;
      if ((impl_->faces[i] = loader(path))) {
        impl_->paths[i] = path;
        break;
      }
      logProblem("cannot load font file " + path);
    }
    if (!impl_->faces[i]) {
      logProblem(std::string("font ") + kFaceFiles[i] + " not found; " +
                 (i == 0 ? "text sizes are estimates" : "measuring with the regular face"));
    }
  }
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

Font& Font::shared() {
  static Font font;
  return font;
}

bool Font::ok() const {
  return std::all_of(impl_->faces.begin(), impl_->faces.end(), [](const auto& f) { return f != nullptr; });
}

float Font::lineWidth(std::string_view line, int fontSize, FontStyle style) const {
  int px = clampSize(fontSize);
  float w = 0;
  // 0 means no character yet, so the first one gets no kerning.
  char32_t prev = 0;
  for (size_t pos = 0; pos < line.size();) {
    const char32_t cp = nextCodePoint(line, pos);
    if (prev) w += impl_->kerning(style, px, prev, cp);
    w += impl_->advance(style, px, cp);
    prev = cp;
  }
  return w;
}

float Font::lineHeight(int fontSize, FontStyle style) const {
  return impl_->lines(style, clampSize(fontSize)).height;
}

float Font::ascender(int fontSize, FontStyle style) const {
  return impl_->lines(style, clampSize(fontSize)).ascender;
}

float Font::advance(char32_t cp, int fontSize, FontStyle style) const {
  return impl_->advance(style, clampSize(fontSize), cp);
}

float Font::kerning(char32_t left, char32_t right, int fontSize, FontStyle style) const {
  return impl_->kerning(style, clampSize(fontSize), left, right);
}

bool Font::rasterise(char32_t cp, int fontSize, FontStyle style, GlyphBitmap& out) const {
  FontFace* f = impl_->faceFor(style);
  return f && !takesNoRoom(cp) && f->rasterise(cp, clampSize(fontSize), out);
}

Vec2 Font::measure(std::string_view text, int fontSize, FontStyle style) const {
  // Line by line in place: the GUI measures every label of every pass, so this must not
  // allocate.
  float w = 0;
  // Starts at 1, so an empty text is one line high, and a text ending in a line break counts the
  // empty line after it.
  size_t lines = 1;
  for (size_t start = 0;;) {
    const size_t nl = text.find('\n', start);
    w = std::max(w, lineWidth(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start),
                              fontSize, style));
    if (nl == std::string_view::npos) break;
    ++lines;
    start = nl + 1;
  }
  return {w, static_cast<float>(lines) * lineHeight(fontSize, style)};
}

std::vector<std::string> Font::wrapLines(std::string_view text, float width, int fontSize,
                                         FontStyle style) const {
  return wrapText(text, width, [&](std::string_view line) { return lineWidth(line, fontSize, style); });
}

float Font::wrappedHeight(std::string_view text, float width, int fontSize, FontStyle style) const {
  return static_cast<float>(wrapLines(text, width, fontSize, style).size()) * lineHeight(fontSize, style);
}

// Asks the face that serves the style, which may be the regular one; with no face, each character
// that takes room counts.
int Font::missingGlyphs(std::string_view text, FontStyle style) const {
  FontFace* f = impl_->faceFor(style);
  int missing = 0;
  for (size_t pos = 0; pos < text.size();) {
    const char32_t cp = nextCodePoint(text, pos);
    if (takesNoRoom(cp)) continue;
    if (!f || !f->hasGlyph(cp)) ++missing;
  }
  return missing;
}

const std::string& Font::fontPath(FontStyle style) const {
  const size_t i = static_cast<size_t>(styleIndex(style));
  // Names a style's own file only; a style served by the regular face gives the empty path.
  return impl_->faces[i] ? impl_->paths[i] : impl_->noPath;
}

}  // namespace engine
