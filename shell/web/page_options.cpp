/*
 * Reads the page's address into options and fits a device profile to the page. The query is cut
 * into pairs first and decoded afterwards, and the first bad value rejects the whole query with a
 * message. The profile function takes the old profile by value and returns it with size,
 * orientation and safe area replaced, leaving its other fields alone.
 */
#include "shell/web/page_options.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace web {

namespace {

constexpr float kMinDpi = 1, kMaxDpi = 10000;  // as the scenario runner takes them

// Returns -1 for anything but a hex digit, which decode uses to spot a broken escape.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// application/x-www-form-urlencoded: '+' is a blank, %XX a byte; a broken escape stays as it is.
std::string decode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      // "%41" becomes 4 * 16 + 1 = 65, the letter A. A "%4" at the end of the text lacks its
      // second digit and is copied unchanged.
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
      // Skips the two digits; the loop's own step passes the percent sign.
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// "fi", "fi_FI", "sv-FI", "en_GB": letters, digits and separators, a few of them.
bool isCultureName(std::string_view s) {
  constexpr size_t kMaxLength = 32;
  // The emptiness test must come before front(), and the cast keeps bytes above 127 from reaching
  // isalpha as negative numbers.
  if (s.empty() || s.size() > kMaxLength || !std::isalpha(static_cast<unsigned char>(s.front()))) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

}  // namespace

// The match is exact, capitals included.
bool isEdition(std::string_view name) {
  return name == "Vaaro" || name == "Kupura" || name == "Selko" || name == "Geopark";
}

std::optional<PageOptions> parsePageQuery(std::string_view query, std::string* error) {
  auto fail = [&](const std::string& msg) -> std::optional<PageOptions> {
    if (error) *error = msg;
    return std::nullopt;
  };
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  PageOptions o;
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    // Without the test for npos, amp + 1 would wrap to 0 and the last pair would be read again
    // forever.
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const size_t eq = pair.find('=');
    const std::string key = decode(pair.substr(0, eq));
    // Decoding after the split keeps escaped separators as data: "model=a%26b" gives the model
    // "a&b". A key without "=" has an empty value.
    const std::string value = eq == std::string_view::npos ? std::string() : decode(pair.substr(eq + 1));
    if (key == "edition") {
      if (!isEdition(value)) return fail("unknown edition '" + value + "' (Vaaro, Kupura, Selko or Geopark)");
      o.edition = value;
    } else if (key == "platform") {
      if (value == "android") o.platform = engine::Platform::Android;
      else if (value == "ios") o.platform = engine::Platform::IOS;
      else if (value == "desktop") o.platform = engine::Platform::Desktop;
      else return fail("unknown platform '" + value + "' (android, ios or desktop)");
    } else if (key == "dpi") {
      float v = 0;
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      // The whole value must be used up, so "160px" fails. The range is tested in the negated form
      // because every comparison with NaN is false, which refuses "nan" as well.
      if (ec != std::errc() || p != value.data() + value.size() || !(v >= kMinDpi && v <= kMaxDpi))
        return fail("dpi '" + value + "' is not a number from 1 to 10000");
      o.dpi = v;
    } else if (key == "model") {
      o.model = value;
    } else if (key == "locale") {
      if (!isCultureName(value)) return fail("locale '" + value + "' is not a culture name such as fi_FI");
      o.locale = value;
    }
  }
  // Keys not handled above are ignored, and where a key is repeated the last value holds.
  return o;
}

engine::Platform platformOfUserAgent(std::string_view ua) {
  if (contains(ua, "Android")) return engine::Platform::Android;
  if (contains(ua, "iPhone") || contains(ua, "iPad") || contains(ua, "iPod")) return engine::Platform::IOS;
  return engine::Platform::Desktop;
}

engine::DeviceProfile pageProfile(engine::DeviceProfile p, int width, int height, float dpr, const Insets& in,
                                  std::string_view type) {
  p.width = width;
  p.height = height;
  // A square screen counts as portrait.
  const bool landscape = width > height;
  // The browser names how the screen is turned; the shape decides when it names nothing that fits.
  if (landscape) p.orientation = type == "landscape-secondary" ? engine::Orientation::LandscapeRight
                                                               : engine::Orientation::LandscapeLeft;
  else p.orientation = type == "portrait-secondary" ? engine::Orientation::PortraitUpsideDown
                                                    : engine::Orientation::Portrait;
  // The profile passed in may still carry the area of an earlier layout; without insets it must
  // end up with none.
  p.safeArea.reset();
  if (in.top > 0 || in.right > 0 || in.bottom > 0 || in.left > 0) {
    // Insets come in CSS pixels while width and height are in device pixels.
    auto px = [&](float css) { return std::max(0.f, std::round(css * dpr)); };
    engine::Rect r;
    r.x = px(in.left);
    // With y up, the rectangle starts above the bottom inset. At 1170 x 2532 and ratio 3, insets
    // of 47 at the top and 34 at the bottom give y = 102 and height 2532 - 102 - 141 = 2289.
    r.y = px(in.bottom);
    r.width = std::max(0.f, static_cast<float>(width) - r.x - px(in.right));
    r.height = std::max(0.f, static_cast<float>(height) - r.y - px(in.top));
    p.safeArea = r;
  }
  return p;
}

}  // namespace web
