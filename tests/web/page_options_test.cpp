/*
 * Checks how the page's address and the browser's own data become start options and a device
 * profile. The query is parsed into an optional result with an error text for refused values, the
 * user agent is mapped to a platform, and pageProfile turns size, pixel ratio, insets and
 * orientation type into the profile. That profile starts from a base passed in, so the tests also
 * cover what must not carry over from it.
 */
#include "shell/web/page_options.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Orientation;
using engine::Platform;

TEST(PageQuery, ReadsWhatTheAddressAsks) {
  std::string error;
  // Both ways of writing a space are used in one value: "Pixel+7%20Pro" must come out as "Pixel 7
  // Pro".
  auto o = web::parsePageQuery("?edition=Geopark&dpi=210&platform=android&model=Pixel+7%20Pro&lang=fi&locale=sv_FI", &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->edition, "Geopark");
  EXPECT_EQ(o->dpi, 210.f);
  EXPECT_EQ(o->platform, Platform::Android);
  EXPECT_EQ(o->model, "Pixel 7 Pro");
  EXPECT_EQ(o->locale, "sv_FI");

  // An empty query is valid: the edition gets its default, while dpi and platform stay unset so
  // the caller can tell them from given values.
  o = web::parsePageQuery("", &error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->edition, "Vaaro");
  EXPECT_FALSE(o->dpi);
  EXPECT_FALSE(o->platform);
  // A broken escape is kept as it stands.
  o = web::parsePageQuery("model=100%&edition=Selko", &error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->model, "100%");
  EXPECT_EQ(o->edition, "Selko");
}

TEST(PageQuery, RefusesBadValuesNamingThem) {
  // An edition given as empty is refused, unlike one left out, which gets the default. The short
  // values '' and '0' are looked for with their quotes, since a bare 0 could match some other part
  // of the message.
  const struct {
    const char* query;
    const char* named;
  } cases[] = {{"edition=Kupura2", "Kupura2"}, {"edition=", "''"},     {"edition=../x", "../x"},
               {"dpi=abc", "abc"},            {"dpi=0", "'0'"},       {"dpi=1e9", "1e9"},
               {"dpi=210px", "210px"},        {"platform=win", "win"},
               {"locale=fi;rm", "fi;rm"},     {"locale=_x", "_x"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(web::parsePageQuery(c.query, &error)) << c.query;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.query << ": " << error;
  }
}

// The Android text also contains "Linux" and the iPhone text "Mac OS X", so those words alone must
// not decide for the desktop.
TEST(PageProfile, PlatformOfTheUserAgent) {
  EXPECT_EQ(web::platformOfUserAgent("Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 Chrome/120 Mobile"),
            Platform::Android);
  EXPECT_EQ(web::platformOfUserAgent("Mozilla/5.0 (iPhone; CPU iPhone OS 17_1 like Mac OS X) AppleWebKit/605.1.15"),
            Platform::IOS);
  EXPECT_EQ(web::platformOfUserAgent("Mozilla/5.0 (X11; Linux x86_64) HeadlessChrome/156.0"), Platform::Desktop);
}

TEST(PageProfile, ScreenTurnsWithTheShapeAndTheBrowsersOrientation) {
  engine::DeviceProfile base;
  const struct {
    int w, h;
    const char* type;
    Orientation want;
  } cases[] = {{540, 960, "portrait-primary", Orientation::Portrait},
               {540, 960, "portrait-secondary", Orientation::PortraitUpsideDown},
               {960, 540, "landscape-primary", Orientation::LandscapeLeft},
               {960, 540, "landscape-secondary", Orientation::LandscapeRight},
               // The shape wins over a type that does not fit it (a desktop window, an old browser).
               {960, 540, "portrait-primary", Orientation::LandscapeLeft},
               {540, 960, "", Orientation::Portrait}};
  for (const auto& c : cases) {
    auto p = web::pageProfile(base, c.w, c.h, 1, {}, c.type);
    EXPECT_EQ(p.orientation, c.want) << c.w << "x" << c.h << " " << c.type;
    EXPECT_EQ(p.width, c.w);
    EXPECT_EQ(p.height, c.h);
    EXPECT_FALSE(p.safeArea) << "no insets, the whole screen is safe";
  }
}

TEST(PageProfile, SafeAreaInDevicePixelsWithYUp) {
  // A phone held upright, 390 x 844 CSS pixels at 3 device pixels each, a notch above and a
  // home bar below.
  web::Insets in{47, 0, 34, 0};
  // Insets are given as top, right, bottom, left. With y up the rectangle starts above the home
  // bar: 34 * 3 = 102, and the notch takes 47 * 3 = 141 off the top, leaving a height of 2289.
  auto p = web::pageProfile({}, 1170, 2532, 3, in, "portrait-primary");
  ASSERT_TRUE(p.safeArea);
  EXPECT_EQ(*p.safeArea, (engine::Rect{0, 102, 1170, 2532 - 102 - 141}));
  // Turned: the notch is on the left now.
  in = {0, 0, 21, 47};
  // The previous profile is the base here, so its old safe area has to be replaced. Left is 47 * 3
  // = 141 and bottom 21 * 3 = 63.
  p = web::pageProfile(p, 2532, 1170, 3, in, "landscape-primary");
  ASSERT_TRUE(p.safeArea);
  EXPECT_EQ(*p.safeArea, (engine::Rect{141, 63, 2532 - 141, 1170 - 63}));
  // Back to no insets: the old safe area does not linger.
  EXPECT_FALSE(web::pageProfile(p, 2532, 1170, 3, {}, "landscape-primary").safeArea);
}

}  // namespace
