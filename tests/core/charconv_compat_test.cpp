/*
 * Compares engine::compat::fromChars and toChars with std::from_chars and std::to_chars, run side
 * by side on the same input. For these pairs the standard library's answer is the reference, so
 * the test needs a library that has the floating-point overloads. Reading is compared as double
 * and as float, by error, stop position and value; writing is compared by error and by the
 * characters written.
 */
#include "engine/core/charconv_compat.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The strtod reading must stop where the standard one stops, give the same value and the same
// error, and leave the value alone on an error.
TEST(CharconvCompat, ReadingMatchesTheStandardOne) {
  // Partial numbers stop early: "1e" ends at offset 1, before the exponent that has no digits, and
  // "12abc" ends at 2. std::from_chars takes no leading plus or space. 1e39 fits a double but not
  // a float, so the two halves of the loop expect different errors for it.
  const char* cases[] = {"0",     "-0",     "1.5",      "-2.25e3", ".5",     "5.",     "1e",     "1e+",
                         "12abc", "",       "-",        "+1",      " 1",     "-+1",    "- 1",    ".",
                         "e5",    "0x1p3",  "-0x10",    "inf",     "-inf",   "infinity", "nan",  "1e400",
                         "-1e400", "1e-400", "1e-310",  "3.40282e38", "1e39", "62.123456789012345678", "1,5"};
  for (const std::string s : cases) {
    SCOPED_TRACE("\"" + s + "\"");
    // Both start from 42, so a reader that writes its output on an error no longer equals the
    // untouched reference.
    double want = 42, got = 42;
    auto w = std::from_chars(s.data(), s.data() + s.size(), want);
    auto g = engine::compat::fromChars(s.data(), s.data() + s.size(), got);
    EXPECT_EQ(g.ec, w.ec);
    EXPECT_EQ(g.ptr - s.data(), w.ptr - s.data());
    // NaN is unequal to itself, so EXPECT_EQ cannot compare it.
    if (std::isnan(want)) EXPECT_TRUE(std::isnan(got));
    else EXPECT_EQ(got, want);

    float wantF = 42, gotF = 42;
    w = std::from_chars(s.data(), s.data() + s.size(), wantF);
    g = engine::compat::fromChars(s.data(), s.data() + s.size(), gotF);
    EXPECT_EQ(g.ec, w.ec) << "float";
    EXPECT_EQ(g.ptr - s.data(), w.ptr - s.data()) << "float";
    if (std::isnan(wantF)) EXPECT_TRUE(std::isnan(gotF));
    else EXPECT_EQ(gotF, wantF) << "float";
  }
}

TEST(CharconvCompat, WritingMatchesTheStandardOne) {
  struct Case {
    double v;
    std::chars_format fmt;
    int precision;
  };
  const Case cases[] = {{62.2418f, std::chars_format::general, 7},  {1e-7, std::chars_format::general, 7},
                        {-0.0, std::chars_format::general, 15},     {123456789.0, std::chars_format::general, 3},
                        {1e-7, std::chars_format::fixed, 13},       {1e300, std::chars_format::fixed, 0},
                        {2.5, std::chars_format::fixed, 0},         {0.1, std::chars_format::scientific, 4},
                        {1.0 / 3, std::chars_format::hex, 5},       {INFINITY, std::chars_format::general, 7},
                        {-INFINITY, std::chars_format::fixed, 2},   {NAN, std::chars_format::general, 7}};
  for (const Case& c : cases) {
    // 1e300 in fixed form takes 301 digits.
    char want[512], got[512];
    auto w = std::to_chars(want, want + sizeof want, c.v, c.fmt, c.precision);
    auto g = engine::compat::toChars(got, got + sizeof got, c.v, c.fmt, c.precision);
    ASSERT_EQ(g.ec, w.ec);
    // to_chars writes no terminating null, so the text ends at ptr.
    EXPECT_EQ(std::string(got, g.ptr), std::string(want, w.ptr));
  }
  // Too small a buffer is an error, as with the standard one.
  char small[4];
  EXPECT_EQ(engine::compat::toChars(small, small + sizeof small, 123456.0, std::chars_format::fixed, 0).ec,
            std::errc::value_too_large);
}

}  // namespace
