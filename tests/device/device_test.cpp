/*
 * Checks the named device profiles, how turning and resizing carry a profile's safe area along,
 * and which addresses Device::openUrl hands to its opener. A safe area is a Rect of x, y, width
 * and height with y counted from the bottom edge. The expected rectangles follow from the phone's
 * two insets, 141 and 102 px, which together take 243 px from its long side.
 */
#include "engine/device/device.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

using namespace engine;

namespace {

TEST(DeviceProfiles, NamedProfilesMatchTheirDevices) {
  struct Case {
    const char* name;
    Platform platform;
    const char* model;
    int width, height;
    float dpi;
    Orientation orientation = Orientation::Portrait;
  };
  const Case cases[] = {
      {"android-phone", Platform::Android, "Pixel 7", 1080, 2400, 420},
      {"android-tablet", Platform::Android, nullptr, 1600, 2560, 276},
      {"iphone", Platform::IOS, "iPhone14,5", 1170, 2532, 460},
      {"ipad", Platform::IOS, "iPad13,4", 1668, 2388, 264},
      {"desktop", Platform::Desktop, "Desktop", 1920, 1080, 96, Orientation::LandscapeLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = profileByName(c.name);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->platform, c.platform);
    // A null model means that the row does not pin one down; the android-tablet row uses this.
    if (c.model) {
      EXPECT_EQ(p->model, c.model);
    }
    EXPECT_EQ(p->width, c.width);
    EXPECT_EQ(p->height, c.height);
    EXPECT_EQ(p->dpi, c.dpi);
    EXPECT_EQ(p->orientation, c.orientation);
  }
  // Names are matched with their case, so the model name "Desktop" does not find the profile
  // "desktop".
  EXPECT_FALSE(profileByName("Desktop"));
  EXPECT_FALSE(profileByName(""));
  // The desktop profile has no safe area, and the whole screen stands in for it.
  EXPECT_EQ(profileByName("desktop")->safeAreaOrScreen(), (Rect{0, 0, 1920, 1080}));
}

TEST(DeviceProfiles, TurningMovesTheSafeAreaWithTheHardware) {
  DeviceProfile phone = *profileByName("iphone");
  ASSERT_TRUE(phone.safeArea);
  // Portrait: notch at the top (141 px), home indicator at the bottom (102 px).
  EXPECT_EQ(*phone.safeArea, (Rect{0, 102, 1170, 2532 - 243}));

  DeviceProfile left = oriented(phone, Orientation::LandscapeLeft);
  EXPECT_EQ(left.width, 2532);
  EXPECT_EQ(left.height, 1170);
  // The device's top is on the left now, its bottom on the right.
  EXPECT_EQ(*left.safeArea, (Rect{141, 0, 2532 - 243, 1170}));
  // Turned the other way, the bottom inset of 102 px is on the left, so x is 102 while the width
  // stays the same.
  DeviceProfile right = oriented(phone, Orientation::LandscapeRight);
  EXPECT_EQ(*right.safeArea, (Rect{102, 0, 2532 - 243, 1170}));
  // Upside down the notch is at the bottom, so y becomes 141 in place of 102.
  DeviceProfile upside = oriented(phone, Orientation::PortraitUpsideDown);
  EXPECT_EQ(*upside.safeArea, (Rect{0, 141, 1170, 2532 - 243}));

  // Turning via another orientation comes back to the start exactly.
  DeviceProfile back = oriented(oriented(left, Orientation::LandscapeRight), Orientation::Portrait);
  EXPECT_EQ(back.width, phone.width);
  EXPECT_EQ(*back.safeArea, *phone.safeArea);
  // Turning a device without a safe area must not invent one.
  EXPECT_FALSE(oriented(*profileByName("desktop"), Orientation::Portrait).safeArea);
}

TEST(DeviceProfiles, AResizedWindowTurnsTheDeviceWhenItChangesShape) {
  DeviceProfile phone = *profileByName("iphone");
  // Shown smaller, same shape: still portrait, the safe area scaled with the screen.
  DeviceProfile half = resized(phone, 585, 1266);
  // 585x1266 is half of 1170x2532, so the insets halve too: 102 gives 51, and 243 in all gives
  // 121.5.
  EXPECT_EQ(half.orientation, Orientation::Portrait);
  EXPECT_EQ(*half.safeArea, (Rect{0, 51, 585, 1266 - 121.5f}));
  // Made wider than tall: landscape-left, the notch on the left.
  DeviceProfile wide = resized(half, 1266, 585);
  EXPECT_EQ(wide.orientation, Orientation::LandscapeLeft);
  EXPECT_EQ(wide.width, 1266);
  EXPECT_EQ(wide.height, 585);
  // The notch inset is 141 / 2 = 70.5 and now counts from the left. The size went from 585x1266 to
  // its mirror, so turning gives the new size without any further scaling.
  EXPECT_EQ(*wide.safeArea, (Rect{70.5f, 0, 1266 - 121.5f, 585}));
  // And back.
  EXPECT_EQ(resized(wide, 585, 1266).orientation, Orientation::Portrait);
  // 800x1200 is taller than wide, so even the desktop, which starts in landscape, becomes
  // portrait.
  EXPECT_EQ(resized(*profileByName("desktop"), 800, 1200).orientation, Orientation::Portrait);
}

TEST(DeviceOpenUrl, OnlyWebAddressesReachTheOpener) {
  struct Case {
    std::string url;
    bool opens;
  };
  // The scheme matches in either case and a host must follow it; spaces and control characters are
  // refused wherever they stand. The last row gives its length, 21, because a string built from
  // the bare literal would end at the null byte and leave an acceptable address.
  const Case cases[] = {
      {"http://example.org/", true},
      {"https://example.org/paikka?id=3&kieli=1", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"HtTp://x", true},
      {"", false},
      {"http://", false},
      {"https:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"mailto:someone@example.org", false},
      {"ftp://example.org", false},
      {"example.org", false},
      {" http://example.org", false},
      {"http://example.org/a b", false},
      {"http://example.org/\n--flag", false},
      {"http://example.org/\x7f", false},
      {std::string("http://example.org/\0x", 21), false},
  };
  Device device;
  std::vector<std::string> opened;
  // Replaces the opener with a recorder, so the test sees exactly what would be passed on and
  // opens no browser.
  device.opener = [&](const std::string& u) { opened.push_back(u); };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // A fresh capture for each address, so a refusal logged for an earlier row cannot satisfy this
    // one.
    LogCapture log(true);
    EXPECT_EQ(device.openUrl(c.url), c.opens);
    EXPECT_EQ(log.contains("refused to open"), !c.opens);
    if (c.opens) expected.push_back(c.url);
  }
  // Both lists must hold the accepted addresses, unchanged and in order; a refused one may appear
  // in neither.
  EXPECT_EQ(device.openedUrls, expected);
  EXPECT_EQ(opened, expected);
}

}  // namespace
