// The browser measures and draws text with stb_truetype, the desktop with FreeType. Both read
// the same bundled files; these tests hold stb's numbers to FreeType's so that a label laid
// out on one platform fits its box on the other. The largest differences seen are printed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/gui/font.hpp"
#include "engine/text/utf8.hpp"

namespace engine {
namespace {

constexpr FontStyle kStyles[] = {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldAndItalic};
constexpr int kSizes[] = {9, 12, 14, 16, 20, 25, 32, 48};

// Whole-pixel metrics from both libraries should agree exactly for nearly every glyph; a
// glyph whose hinting moves its advance by a pixel is allowed.
constexpr float kAdvanceTolerancePx = 1;
constexpr double kAdvanceMismatchShareMax = 0.02;
constexpr float kLineTolerancePx = 0;
// Measured labels: the odd glyph a pixel apart adds up along a line.
constexpr float kMeasureToleranceShare = 0.02f;
// Glyph images: their ink boxes and ink centres within a pixel or two.
constexpr int kBoxTolerancePx = 2;
constexpr double kCentreTolerancePx = 1.0;
// Unhinted outlines spread a little more grey than hinted ones.
constexpr double kInkToleranceShare = 0.2;

const Font& freeType() {
  static Font f(Font::defaultSearchDirs(), loadFreeTypeFace);
  return f;
}
const Font& stb() {
  static Font f(Font::defaultSearchDirs(), loadStbFace);
  return f;
}

std::u32string sampleCharacters() {
  std::u32string s;
  for (char32_t c = 0x20; c < 0x7F; ++c) s += c;
  s += U"ÄÖÅäöåÉéÜü°–€";
  return s;
}

TEST(FontBackends, BothLoadTheBundledFaces) {
  ASSERT_TRUE(freeType().ok());
  ASSERT_TRUE(stb().ok());
  for (FontStyle s : kStyles) EXPECT_EQ(stb().fontPath(s), freeType().fontPath(s));
}

TEST(FontBackends, AdvancesAndLineMetricsMatchFreeType) {
  float worstAdvance = 0, worstLine = 0;
  int mismatched = 0, compared = 0;
  for (FontStyle style : kStyles) {
    for (int px : kSizes) {
      const float lineFt = freeType().lineHeight(px, style), lineStb = stb().lineHeight(px, style);
      const float ascFt = freeType().ascender(px, style), ascStb = stb().ascender(px, style);
      worstLine = std::max({worstLine, std::fabs(lineFt - lineStb), std::fabs(ascFt - ascStb)});
      EXPECT_NEAR(lineStb, lineFt, kLineTolerancePx) << "line height at " << px;
      EXPECT_NEAR(ascStb, ascFt, kLineTolerancePx) << "ascender at " << px;
      for (char32_t c : sampleCharacters()) {
        const float d = std::fabs(stb().advance(c, px, style) - freeType().advance(c, px, style));
        worstAdvance = std::max(worstAdvance, d);
        ++compared;
        if (d > 0) ++mismatched;
        EXPECT_LE(d, kAdvanceTolerancePx) << "U+" << std::hex << static_cast<int>(c) << std::dec << " at " << px;
      }
    }
  }
  std::printf("stb vs FreeType: advances differ by at most %.0f px, %d of %d glyph sizes differ; line metrics by %.0f px\n",
              worstAdvance, mismatched, compared, worstLine);
  EXPECT_LE(mismatched, kAdvanceMismatchShareMax * compared);
}

TEST(FontBackends, MeasuredLabelsMatchFreeType) {
  const char* labels[] = {"Syötä paikannimi", "Kompassin kalibrointi - katso ohje!",
                          "Compass Calibration - see instructions!", "AVAWAY Tervetuloa Äkäslompoloon",
                          "Hissi 3\nAuki 9:00 - 16:30\nRinne: Ylämäki", "Paikannus epäonnistui."};
  float worstShare = 0;
  for (FontStyle style : kStyles) {
    for (int px : kSizes) {
      for (const char* label : labels) {
        const Vec2 ft = freeType().measure(label, px, style), st = stb().measure(label, px, style);
        EXPECT_NEAR(st.x, ft.x, kMeasureToleranceShare * ft.x) << label << " at " << px;
        EXPECT_FLOAT_EQ(st.y, ft.y) << label << " at " << px;
        worstShare = std::max(worstShare, std::fabs(st.x - ft.x) / ft.x);
      }
    }
  }
  std::printf("stb vs FreeType: label widths differ by at most %.2f %%\n", 100 * worstShare);
}

TEST(FontBackends, KerningPullsTheSamePairsTogether) {
  int kerned = 0;
  for (FontStyle style : kStyles) {
    for (int px : kSizes) {
      for (char32_t a : sampleCharacters()) {
        for (char32_t b : std::u32string(U"AVWYTaoy.,")) {
          const float k = stb().kerning(a, b, px, style);
          EXPECT_EQ(k, freeType().kerning(a, b, px, style)) << "U+" << std::hex << static_cast<int>(a) << " U+"
                                                            << static_cast<int>(b) << std::dec << " at " << px;
          if (k != 0) ++kerned;
        }
      }
    }
  }
  EXPECT_GT(kerned, 100);
}

struct Ink {
  double total = 0, x = 0, y = 0;  // centre relative to the pen on the baseline, y up
};

Ink inkOf(const GlyphBitmap& g) {
  Ink ink;
  for (int row = 0; row < g.height; ++row) {
    for (int col = 0; col < g.width; ++col) {
      const double v = g.pixels[static_cast<size_t>(row * g.width + col)];
      ink.total += v;
      ink.x += v * (g.left + col + 0.5);
      ink.y += v * (g.top - row - 0.5);
    }
  }
  if (ink.total > 0) {
    ink.x /= ink.total;
    ink.y /= ink.total;
  }
  return ink;
}

TEST(FontBackends, GlyphImagesSitWhereFreeTypeDrawsThem) {
  double worstCentre = 0;
  for (FontStyle style : kStyles) {
    for (int px : {14, 32}) {
      for (char32_t c : std::u32string(U"AgjQ|ÄWy.,")) {
        GlyphBitmap ft, st;
        ASSERT_TRUE(freeType().rasterise(c, px, style, ft));
        ASSERT_TRUE(stb().rasterise(c, px, style, st));
        ASSERT_EQ(st.pixels.size(), static_cast<size_t>(st.width * st.height));
        EXPECT_NEAR(st.width, ft.width, kBoxTolerancePx);
        EXPECT_NEAR(st.height, ft.height, kBoxTolerancePx);
        EXPECT_NEAR(st.top, ft.top, kBoxTolerancePx);
        EXPECT_NEAR(st.left, ft.left, kBoxTolerancePx);
        const Ink a = inkOf(ft), b = inkOf(st);
        EXPECT_NEAR(b.total, a.total, kInkToleranceShare * a.total) << "ink of U+" << std::hex << static_cast<int>(c);
        const double d = std::hypot(a.x - b.x, a.y - b.y);
        worstCentre = std::max(worstCentre, d);
        EXPECT_LE(d, kCentreTolerancePx) << "U+" << std::hex << static_cast<int>(c) << std::dec << " at " << px;
      }
    }
  }
  GlyphBitmap space;
  EXPECT_TRUE(stb().rasterise(U' ', 20, FontStyle::Normal, space));
  EXPECT_TRUE(space.pixels.empty());
  EXPECT_GT(space.advance, 0);
  EXPECT_FALSE(stb().rasterise(U'\n', 20, FontStyle::Normal, space));
  std::printf("stb vs FreeType: glyph ink centres differ by at most %.2f px\n", worstCentre);
}

}  // namespace
}  // namespace engine
