// The server clock text and the geopark's retuning file.
#include <gtest/gtest.h>

#include "app/status/server_time.hpp"
#include "app/status/server_variables.hpp"

namespace {

// A nullptr in a row means the field must stay unset. Date and time are read apart:
// "aika=23.12.2026|09:4" keeps its date though its time is refused, and "|12:30" gives a time
// without a date. The number is the clock as hhmm, so 09:45 becomes 945, and it is -1 when none
// can be read, even where the text survives as "abcd".
TEST(LueAika, ReadsDateAndTimeOrReportsNoTime) {
  struct Case {
    const char* text;
    int num;
    const char* aika;  // nullptr: none
    const char* pvm;
  } cases[] = {
      {"aika=23.12.2026|09:45", 945, "0945", "23.12.2026"},
      {"<p>aika:01.02.2026</p>|23.59\n", 2359, "2359", "01.02.2026"},
      {"aika=23.12.2026|09:4", -1, nullptr, "23.12.2026"},  // four characters after "|"
      {"aika=23.12.2026|ab:cd", -1, "abcd", "23.12.2026"},  // text but no number
      {"23.12.2026 09:45", -1, nullptr, nullptr},            // no "|"
      {"|12:30", 1230, "1230", nullptr},
      {"", -1, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Palvelinaika a = lueAika(c.text);
    EXPECT_EQ(a.rinneaikanum, c.num);
    EXPECT_EQ(a.rinneaika.has_value(), c.aika != nullptr);
    // Both sides are tested before the dereference: a wrong presence is already reported by the
    // check above, and reading an unset optional is undefined.
    if (c.aika && a.rinneaika) {
      EXPECT_EQ(*a.rinneaika, c.aika);
    }
    EXPECT_EQ(a.pvm.has_value(), c.pvm != nullptr);
    if (c.pvm && a.pvm) {
      EXPECT_EQ(*a.pvm, c.pvm);
    }
  }
}

using PM = Palvelinmuuttuja;

TEST(LuePalvelinmuuttujat, EntryForms) {
  struct Case {
    const char* text;
    float center_n;
  } cases[] = {
      {"*center_n = 12.5;", 12.5f},
      {"*center_n =12,5;", 12.5f},
      {"comment\n*center_n = 12.5; *center_n = 99;\n", 12.5f},  // the first occurrence counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto t = luePalvelinmuuttujat(c.text);
    ASSERT_FALSE(t.kesken) << t.virhe;
    // Exactly one entry, also for the row that sets the key twice; the index below relies on it.
    ASSERT_EQ(t.arvot.size(), 1u);
    EXPECT_EQ(t.arvot[0].kentta, PM::center_n);
    EXPECT_FLOAT_EQ(t.arvot[0].arvo, c.center_n);
  }
}

// The result follows the reader's own key order, not the text's: yetisormietaisyys is written
// first here and comes out last.
TEST(LuePalvelinmuuttujat, AppliesKeysInTableOrderAndTruncatesFingerDistance) {
  auto t = luePalvelinmuuttujat(
      "*yetisormietaisyys = 40.8;\n*geoparkhotspotaika = 45;\n*ero_E = 1,25;\n*center_e = -3.7;\n");
  ASSERT_FALSE(t.kesken);
  ASSERT_EQ(t.arvot.size(), 4u);
  EXPECT_EQ(t.arvot[0].kentta, PM::center_e);
  EXPECT_EQ(t.arvot[1].kentta, PM::ero_E);
  EXPECT_EQ(t.arvot[2].kentta, PM::geoparkhotspotaika);
  EXPECT_EQ(t.arvot[3].kentta, PM::yetisormietaisyys);
  EXPECT_FLOAT_EQ(t.arvot[3].arvo, 40.0f);
  // Truncation goes toward zero, so -3.7 gives -3 and not -4.
  EXPECT_FLOAT_EQ(luePalvelinmuuttujat("*yetisormietaisyys =-3.7;").arvot.at(0).arvo, -3.0f);
}

TEST(LuePalvelinmuuttujat, StopsAtUnreadableOrUnterminatedValueKeepingEarlierKeys) {
  // Two blanks: the parser sees one leading blank, which it accepts.
  EXPECT_FALSE(luePalvelinmuuttujat("*center_n =  12.5;").kesken);

  // "x2" is no number, so reading stops at center_e: center_n, read before it, stays, and the
  // entry behind it adds nothing.
  auto bad = luePalvelinmuuttujat("*center_n = 1;*center_e = x2;*ero_N = 3;");
  EXPECT_TRUE(bad.kesken);
  ASSERT_EQ(bad.arvot.size(), 1u);
  EXPECT_EQ(bad.arvot[0].kentta, PM::center_n);
  EXPECT_NE(bad.virhe.find("*center_e ="), std::string::npos);

  auto open = luePalvelinmuuttujat("*center_n = 1;*ero_n = 4");
  EXPECT_TRUE(open.kesken);
  EXPECT_EQ(open.arvot.size(), 1u);

  EXPECT_TRUE(luePalvelinmuuttujat("*center_n = ;").kesken);
  EXPECT_TRUE(luePalvelinmuuttujat("").arvot.empty());
}

// A geoparkhotspotaika below the floor is raised to it, negative values too, while
// palvelinmuuttujatlukuaika lets 0 and -1 through unchanged and has 0.5 raised.
TEST(LuePalvelinmuuttujat, PeriodsHaveAFloorButZeroStillStopsTheReads) {
  struct Case {
    const char* text;
    float arvo;
  } cases[] = {
      {"*geoparkhotspotaika = 0.016;", kLyhinPalvelinjakso},
      {"*geoparkhotspotaika = -5;", kLyhinPalvelinjakso},
      {"*geoparkhotspotaika = 45;", 45},
      {"*palvelinmuuttujatlukuaika = 0,5;", kLyhinPalvelinjakso},
      {"*palvelinmuuttujatlukuaika = 0;", 0},
      {"*palvelinmuuttujatlukuaika = -1;", -1},
      {"*palvelinmuuttujatlukuaika = 600;", 600},
  };
  for (const auto& c : cases) {
    auto t = luePalvelinmuuttujat(c.text);
    ASSERT_EQ(t.arvot.size(), 1u) << c.text;
    EXPECT_FLOAT_EQ(t.arvot[0].arvo, c.arvo) << c.text;
  }
}

// Values other than 1, tried here as 2 and 0, share the common file.
TEST(PalvelinmuuttujaPolku, YetiVariantOnlyForOne) {
  EXPECT_STREQ(palvelinmuuttujaPolku(1), "/ruvaska_geopark/huolto/orv_muuttujatyeti.txt");
  EXPECT_STREQ(palvelinmuuttujaPolku(2), "/ruvaska_geopark/huolto/orv_muuttujat.txt");
  EXPECT_STREQ(palvelinmuuttujaPolku(0), "/ruvaska_geopark/huolto/orv_muuttujat.txt");
}

}  // namespace
