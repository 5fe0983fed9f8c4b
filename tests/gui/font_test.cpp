/*
 * Measures text with the shared font and through Gui's size calls, and checks the results against
 * each other rather than against fixed pixel numbers. Line height and line width come from the
 * font, and the expected sizes of stacked, wrapped and padded text are built up from them. Most
 * tests use the one shared font; the case without a font folder builds its own so that the shared
 * one stays loaded.
 */
#include "engine/gui/font.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/gui/gui.hpp"

namespace engine {
namespace {

const Font& font() { return Font::shared(); }

TEST(Font, LoadsAllFourFacesFromTheBundledFolder) {
  ASSERT_TRUE(font().ok());
  for (FontStyle s : {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldAndItalic})
    EXPECT_NE(font().fontPath(s).find("content/fonts/DejaVuSans"), std::string::npos) << font().fontPath(s);
}

TEST(Font, MissingFolderFallsBackToEstimatesWithoutCrashing) {
  // Opened before the font is built, so that a message logged while its faces load is caught.
  LogCapture log(true);
  Font none({"/nonexistent"});
  EXPECT_FALSE(none.ok());
  EXPECT_TRUE(log.contains("DejaVuSans.ttf not found"));
  EXPECT_EQ(none.fontPath(FontStyle::Normal), "");
  // Without faces a width must still grow with the text, so that layouts keep some room for it.
  EXPECT_GT(none.measure("abc", 14, FontStyle::Normal).x, none.measure("ab", 14, FontStyle::Normal).x);
}

TEST(Font, SizeGrowsWithTextAndFontSize) {
  Gui gui;
  GuiStyle small, large;
  small.fontSize = 14;
  large.fontSize = 28;
  Vec2 a = gui.calcSize("Hissi", small), ab = gui.calcSize("Hissit auki", small);
  Vec2 big = gui.calcSize("Hissi", large);
  EXPECT_GT(a.x, 0);
  EXPECT_GT(ab.x, a.x);
  EXPECT_FLOAT_EQ(ab.y, a.y);  // same single line
  // Twice the font size need only give 1.8 times the size, which leaves room for rounding to whole
  // pixels.
  EXPECT_GT(big.x, 1.8f * a.x);
  EXPECT_GT(big.y, 1.8f * a.y);

  GuiStyle unset;  // size 0 means the default size
  // Equal only while the default size measures as 14, the size given to small.
  EXPECT_EQ(gui.calcSize("Hissi", unset), gui.calcSize("Hissi", small));
  GuiStyle padded = small;
  padded.padding = 5;
  // Padding counts on both sides of each axis: 5 + 5 adds 10 to the width and 10 to the height.
  EXPECT_EQ(gui.calcSize("Hissi", padded), a + Vec2(10, 10));
}

TEST(Font, BoldIsWiderThanRegular) {
  const char* t = "Syötä paikannimi";
  EXPECT_GT(font().measure(t, 18, FontStyle::Bold).x, font().measure(t, 18, FontStyle::Normal).x);
  EXPECT_GT(font().measure(t, 18, FontStyle::BoldAndItalic).x, font().measure(t, 18, FontStyle::Italic).x);
}

TEST(Font, KerningPullsPairsTogether) {
  const int px = 40;
  float pair = font().lineWidth("AV", px, FontStyle::Normal);
  // A letter measured alone has no neighbour to kern with, so the sum is the width without
  // kerning.
  EXPECT_LT(pair, font().lineWidth("A", px, FontStyle::Normal) + font().lineWidth("V", px, FontStyle::Normal));
}

TEST(Font, LinesStackByLineHeightAndWidthIsTheLongestLine) {
  float lh = font().lineHeight(16, FontStyle::Normal);
  EXPECT_GT(lh, 16);  // ascent + descent + gap of DejaVu
  Vec2 one = font().measure("Rinne", 16, FontStyle::Normal);
  Vec2 two = font().measure("Rinne\nRinteen ravintola", 16, FontStyle::Normal);
  EXPECT_FLOAT_EQ(one.y, lh);
  EXPECT_FLOAT_EQ(two.y, 2 * lh);
  EXPECT_FLOAT_EQ(two.x, font().measure("Rinteen ravintola", 16, FontStyle::Normal).x);
}

TEST(Font, FinnishLettersAreRealGlyphsOneCharacterEach) {
  EXPECT_EQ(font().missingGlyphs("Syötä paikannimi", FontStyle::Normal), 0);
  // Three bytes but one character, so one missing glyph is counted, not three.
  EXPECT_EQ(font().missingGlyphs("\xEE\x80\x80", FontStyle::Normal), 1);  // private use U+E000
  // A byte-wise measure would see two (replacement) glyphs in each of ä and ö.
  for (FontStyle s : {FontStyle::Normal, FontStyle::Bold}) {
    EXPECT_FLOAT_EQ(font().measure("ä", 20, s).x, font().measure("a", 20, s).x);
    EXPECT_FLOAT_EQ(font().measure("ö", 20, s).x, font().measure("o", 20, s).x);
  }
}

TEST(Font, WrappedHeightCountsWrappedLines) {
  const char* t = "Tervetuloa rinteeseen, hissit ovat auki koko päivän";
  const int px = 14;
  float lh = font().lineHeight(px, FontStyle::Normal);
  float full = font().measure(t, px, FontStyle::Normal).x;
  // One pixel more than the text needs, so that rounding cannot force a break.
  EXPECT_FLOAT_EQ(font().wrappedHeight(t, full + 1, px, FontStyle::Normal), lh);

  float narrow = full / 3;
  auto lines = font().wrapLines(t, narrow, px, FontStyle::Normal);
  // Two lines of at most a third of the width cannot hold the text, even with the blank at the
  // break dropped.
  EXPECT_GE(lines.size(), 3u);
  for (const std::string& l : lines) EXPECT_LE(font().lineWidth(l, px, FontStyle::Normal), narrow) << l;
  EXPECT_FLOAT_EQ(font().wrappedHeight(t, narrow, px, FontStyle::Normal), lines.size() * lh);

  Gui gui;
  GuiStyle wrap;
  wrap.fontSize = px;
  wrap.wordWrap = true;
  wrap.padding = 4;
  // The width passed in includes the padding: 4 on each side leaves exactly narrow for the text,
  // so the lines break as above, and the height gains the same 8.
  EXPECT_FLOAT_EQ(gui.calcHeight(t, narrow + 8, wrap), lines.size() * lh + 8);
  wrap.wordWrap = false;
  // With wrapping off the width no longer matters and the text stays one line.
  EXPECT_FLOAT_EQ(gui.calcHeight(t, narrow + 8, wrap), lh + 8);
}

}  // namespace
}  // namespace engine
