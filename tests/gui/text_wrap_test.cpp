#include "engine/gui/text_wrap.hpp"

#include <gtest/gtest.h>

#include "engine/text/utf8.hpp"

namespace engine {
namespace {

// Ten pixels per character (not per byte), so the rules are visible in the widths.
float tenPerChar(std::string_view s) { return 10.f * static_cast<float>(text::charCount(s)); }

struct WrapCase {
  const char* text;
  float width;
  std::vector<std::string> lines;
};

TEST(TextWrap, BreaksAtBlanksAndCutsOverlongWords) {
  const WrapCase cases[] = {
      {"aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 30, {"aaa", "bbb", "ccc"}},
      {"aaa bbb ccc", 1000, {"aaa bbb ccc"}},
      {"abcdefgh", 30, {"abc", "def", "gh"}},
      {"ab abcdefgh x", 40, {"ab", "abcd", "efgh", "x"}},
      {"äää ööö", 30, {"äää", "ööö"}},  // widths count characters, not bytes
      {"aaa ", 30, {"aaa"}},            // the blank at a break is dropped
      {"a\n\nb", 100, {"a", "", "b"}},  // hard breaks, empty line kept
      {"", 100, {""}},
      {"aaa bbb", 0, {"aaa bbb"}},      // no width: no wrapping
      {"x", 5, {"x"}},                  // a line always takes one character
  };
  for (const WrapCase& c : cases) {
    EXPECT_EQ(wrapText(c.text, c.width, tenPerChar), c.lines) << '"' << c.text << "\" in " << c.width;
  }
}

TEST(TextWrap, SplitLinesKeepsTrailingEmptyLine) {
  EXPECT_EQ(splitLines("a\nb\n"), (std::vector<std::string_view>{"a", "b", ""}));
  EXPECT_EQ(splitLines(""), (std::vector<std::string_view>{""}));
}

}  // namespace
}  // namespace engine
