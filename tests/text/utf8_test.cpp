/*
 * Checks the text helpers that count, cut and search UTF-8 by character, and the case mapping and
 * collation that follow a locale. Positions are character indexes throughout, so what charIndexOf
 * returns can be passed to charAt or charSubstr. A malformed byte counts as one character and
 * survives unchanged, which keeps those indexes consistent on broken input too.
 */
#include "engine/text/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine::text {
namespace {

TEST(Utf8, CountsCharactersNotBytes) {
  // The two letters with dots take two bytes each, so these 16 characters are 18 bytes.
  EXPECT_EQ(charCount("Syötä paikannimi"), 16u);
  EXPECT_EQ(charCount(""), 0u);
  EXPECT_EQ(charCount("\xF0\x9F\x97\xBB"), 1u);  // a 4-byte character
}

TEST(Utf8, BadBytesCountAsOneCharacterEach) {
  struct Case { const char* what; std::string text; size_t chars; };
  // Some literals are split in two because a hex escape takes in every hex digit after it: written
  // in one piece, the "b" after \x80 would become part of the escape.
  const Case cases[] = {
      {"lone continuation", "a\x80" "b", 3},
      {"truncated 2-byte", "\xC3", 1},
      {"truncated 3-byte then ascii", "\xE2\x82" "a", 3},
      {"overlong slash", "\xC0\xAF", 2},
      {"surrogate", "\xED\xA0\x80", 3},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 4},
      {"0xFF", "x\xFFy", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(charCount(c.text), c.chars);
    std::string rebuilt;
    // Joining the characters one by one must give back the same bytes, so counting and indexing
    // have to agree on where each character ends.
    for (size_t i = 0; i < c.chars; ++i) rebuilt += charAt(c.text, i);
    EXPECT_EQ(rebuilt, c.text);  // nothing lost or invented
    EXPECT_EQ(charCount(toUpper(c.text)), c.chars);  // case mapping keeps bad bytes too
    (void)compareCulture(c.text, "a");
    (void)trim(c.text);
  }
  EXPECT_EQ(toUpper("ä\xFFö"), "Ä\xFFÖ");  // bad byte kept in place
}

TEST(Utf8, SubstringsAndIndexes) {
  const std::string s = "Syötä paikannimi";
  EXPECT_EQ(charSubstr(s, 2, 3), "ötä");
  EXPECT_EQ(charSubstr(s, 6), "paikannimi");
  // A count that runs past the end is cut to what is left, and a start at or past the end gives an
  // empty string.
  EXPECT_EQ(charSubstr(s, 14, 10), "mi");
  EXPECT_EQ(charSubstr(s, 16), "");
  EXPECT_EQ(charSubstr(s, 99, 2), "");
  EXPECT_EQ(charAt(s, 4), "ä");
  EXPECT_EQ(charAt(s, 16), "");

  EXPECT_EQ(charIndexOf(s, "paikan"), 6u);
  EXPECT_EQ(charIndexOf(s, "ä"), 4u);
  // The start index is inclusive and counted in characters: from 2 the two leading letters are
  // passed over and the match is the last one, at 9.
  EXPECT_EQ(charIndexOf("ääkkönen ä", "ä", 2), 9u);
  EXPECT_EQ(charIndexOf(s, "x"), std::nullopt);
  // An empty needle matches right at the start index, up to and including the length, 16; beyond
  // that there is no match.
  EXPECT_EQ(charIndexOf(s, "", 3), 3u);
  EXPECT_EQ(charIndexOf(s, "", 16), 16u);
  EXPECT_EQ(charIndexOf(s, "", 17), std::nullopt);
  // Half a character never matches: "ä" is C3 A4.
  EXPECT_EQ(charIndexOf("ä", "\xC3"), std::nullopt);
  EXPECT_EQ(charIndexOf("ä", "\xA4"), std::nullopt);
  EXPECT_FALSE(endsWith("ä", "\xA4"));
  EXPECT_FALSE(startsWith("ä", "\xC3"));
  EXPECT_TRUE(startsWith(s, "Syö"));
  EXPECT_TRUE(endsWith(s, "nimi"));
  EXPECT_TRUE(contains(s, "tä p"));
  EXPECT_FALSE(contains(s, "Type"));
}

TEST(Utf8, SplitKeepsEmptyPiecesAndTrimUsesUnicodeSpace) {
  // Three separators give four pieces, the last one empty. In the same way an empty text gives one
  // empty piece, not an empty list.
  EXPECT_EQ(split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(split("", ';'), (std::vector<std::string>{""}));
  EXPECT_EQ(split("yksi", ';'), (std::vector<std::string>{"yksi"}));
  EXPECT_EQ(trim(" \t\r\n Ähtäri \xC2\xA0\n"), "Ähtäri");  // includes a no-break space
  EXPECT_EQ(trim("  "), "");
  EXPECT_EQ(trim("a b"), "a b");
}

TEST(Icu, CaseMappingFollowsTheLocale) {
  EXPECT_EQ(toLower("ÄÖÅ", "fi_FI"), "äöå");
  EXPECT_EQ(toUpper("syötä", "fi_FI"), "SYÖTÄ");
  EXPECT_EQ(toLower("SYÖTÄ P", ""), "syötä p");
  EXPECT_EQ(toLower("I", "tr_TR"), "ı");  // the locale really reaches ICU
  EXPECT_EQ(toLower("I", "en_US"), "i");
}

TEST(Icu, FinnishCollationPutsScandinavianLettersAfterZ) {
  std::vector<std::string> words = {"ö", "a", "ä", "z", "å"};
  // A negative result means x sorts before y, which gives std::sort the strict order it needs.
  std::sort(words.begin(), words.end(),
            [](const std::string& x, const std::string& y) { return compareCulture(x, y, "fi_FI") < 0; });
  EXPECT_EQ(words, (std::vector<std::string>{"a", "z", "å", "ä", "ö"}));
  EXPECT_LT(compareCulture("Äkäslompolo", "Öljymäki", ""), 0);
  EXPECT_GT(compareCulture("Äkäslompolo", "Zeta", "fi_FI"), 0);
  EXPECT_LT(compareCulture("Äkäslompolo", "Zeta", "de_DE"), 0);  // German sorts ä with a
  EXPECT_EQ(compareCulture("sama", "sama", "fi_FI"), 0);
}

}  // namespace
}  // namespace engine::text
