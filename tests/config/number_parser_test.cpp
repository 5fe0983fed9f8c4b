// The number reader: results bit-exact to the 32-bit construction, and every kind of failure.
#include <gtest/gtest.h>

#include <cstring>

#include "app/config/number_parser.hpp"

namespace {

uint32_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

struct Case {
  const char* text;
  float expected;
};

TEST(MuunnaDesimaaliksi, ReadsTextsBitExact) {
  // Expected values spell out the float construction: fraction / 10^length + whole, times sign.
  const Case cases[] = {
      {"64.600193", 600193.0f / 1e6f + 64.0f},
      {"64,600193", 600193.0f / 1e6f + 64.0f},
      {"-0,5", -0.5f},
      {"-7", -7.0f},
      {"7", 7.0f},
      {"+7", 7.0f},
      {" 42 ", 42.0f},
      {"1.05", 5.0f / 100.0f + 1.0f},  // leading zeros count towards the fraction's length
      {"12,5;", 12.5f},                // one trailing non-digit is dropped
      {"12.5\r", 12.5f},
      {"12.5\xC3\xA4", 12.5f},         // a trailing multi-byte character is one character
      {"1. 5", 5.0f / 100.0f + 1.0f},  // a blank inside the fraction counts towards its length
      {"0.0", 0.0f},
      {"-12.25", -12.25f},
      {"--5.5", 4.5f},                 // the integer part keeps its own sign: (0.5 + -5) * -1
      {"1.-5", -5.0f / 100.0f + 1.0f},
      {"24.2275", 2275.0f / 1e4f + 24.0f},
      {"2147483647", 2147483648.0f},
  };
  for (const auto& c : cases) {
    float got = muunnaDesimaaliksi(c.text);
    EXPECT_EQ(bits(got), bits(c.expected)) << '"' << c.text << "\" gave " << got;
  }
}

TEST(MuunnaDesimaaliksi, MatchesTheFloatPrintedForTheReferencePoint) {
  // The geopark's default position reads as the 7-digit float 64.60019.
  EXPECT_EQ(bits(muunnaDesimaaliksi("64.600193")), bits(64.60019f));
}

TEST(MuunnaDesimaaliksi, RejectsWhatItCannotRead) {
  const char* bad[] = {
      "",          // empty
      "-",         // sign only
      ".5",        // nothing before the separator
      "3.",        // nothing after it
      "3.;",       // ... also after dropping the trailing character
      "12.5;;",    // only one trailing character is dropped
      "1,234.5",   // the point separates, and "1,234" is no integer
      "1.234.5",   // a second separator
      "1e5",       // exponent
      "1.5e3",
      "abc",
      "12a",
      "1 000",     // thousands separator
      "99999999999",          // beyond 32 bits without a separator
      "99999999999999999999.5",  // beyond 64 bits
      "1.+",
  };
  for (const char* t : bad) {
    EXPECT_THROW(muunnaDesimaaliksi(t), NumberFormatError) << '"' << t << '"';
  }
  try {
    muunnaDesimaaliksi("1,234.5");
  } catch (const NumberFormatError& e) {
    EXPECT_EQ(e.text(), "1,234.5");
    EXPECT_NE(std::string(e.what()).find("1,234.5"), std::string::npos);
  }
}

}  // namespace
