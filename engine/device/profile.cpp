/*
 * Keeps a fixed table of five device profiles, finds them by name, and derives turned or resized
 * copies without changing the profile passed in. A safe area is stored as a rectangle but turned
 * as edge insets, since insets follow the hardware. oriented() goes back to the portrait insets
 * and turns forward from there; resized() calls it first when the shape changes, then scales.
 */
#include "engine/device/profile.hpp"

#include <array>

namespace engine {

namespace {

// Insets of each screen edge in pixels, as the hardware (notch, home indicator) causes them.
struct Insets {
  float left = 0, right = 0, bottom = 0, top = 0;
};

// Counter-clockwise quarter turns from portrait that give each orientation.
int quarterTurns(Orientation o) {
  switch (o) {
    case Orientation::Portrait: return 0;
    case Orientation::LandscapeLeft: return 1;
    case Orientation::PortraitUpsideDown: return 2;
    case Orientation::LandscapeRight: return 3;
  }
  return 0;
}

// Turning the device a quarter counter-clockwise moves its top edge to the left.
Insets turnCounterClockwise(Insets i) { return {i.top, i.bottom, i.left, i.right}; }

// The insets come off the screen size: the iPhone's 1170 x 2532 less 102 below and 141 above
// leaves {0, 102, 1170, 2289}. Without insets safeArea stays empty.
DeviceProfile make(Platform platform, std::string model, int w, int h, float dpi,
                   std::optional<Insets> insets = std::nullopt) {
  DeviceProfile p;
  p.platform = platform;
  p.model = std::move(model);
  p.width = w;
  p.height = h;
  p.dpi = dpi;
  p.orientation = orientationOfSize(w, h);
  if (insets)
    p.safeArea = Rect{insets->left, insets->bottom, w - insets->left - insets->right,
                      h - insets->bottom - insets->top};
  return p;
}

struct Named {
  const char* name;
  DeviceProfile profile;
};

// Built on the first call and kept; profileByName() hands out copies.
const std::array<Named, 5>& table() {
  // iPhone: 47 pt status bar and notch above, 34 pt home indicator below, at 3 px per pt.
  static const std::array<Named, 5> profiles = {{
      {"android-phone", make(Platform::Android, "Pixel 7", 1080, 2400, 420)},
      {"android-tablet", make(Platform::Android, "Galaxy Tab S7", 1600, 2560, 276)},
      {"iphone", make(Platform::IOS, "iPhone14,5", 1170, 2532, 460, Insets{0, 0, 102, 141})},
      {"ipad", make(Platform::IOS, "iPad13,4", 1668, 2388, 264, Insets{0, 0, 40, 48})},
      {"desktop", make(Platform::Desktop, "Desktop", 1920, 1080, 96)},
  }};
  return profiles;
}

}  // namespace

bool isLandscape(Orientation o) {
  return o == Orientation::LandscapeLeft || o == Orientation::LandscapeRight;
}

// A square screen counts as portrait, because the comparison is strict.
Orientation orientationOfSize(int width, int height) {
  return width > height ? Orientation::LandscapeLeft : Orientation::Portrait;
}

std::optional<Orientation> orientationByName(std::string_view name) {
  if (name == "portrait") return Orientation::Portrait;
  if (name == "portrait-upside-down") return Orientation::PortraitUpsideDown;
  if (name == "landscape-left") return Orientation::LandscapeLeft;
  if (name == "landscape-right") return Orientation::LandscapeRight;
  return std::nullopt;
}

const char* orientationLabel(Orientation o) {
  switch (o) {
    case Orientation::Portrait: return "Portrait";
    case Orientation::PortraitUpsideDown: return "PortraitUpsideDown";
    case Orientation::LandscapeLeft: return "LandscapeLeft";
    case Orientation::LandscapeRight: return "LandscapeRight";
  }
  return "Portrait";
}

Rect DeviceProfile::safeAreaOrScreen() const {
  return safeArea.value_or(Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
}

std::optional<DeviceProfile> profileByName(std::string_view name) {
  for (const Named& n : table())
    if (name == n.name) return n.profile;
  return std::nullopt;
}

std::vector<std::string> profileNames() {
  std::vector<std::string> names;
  for (const Named& n : table()) names.emplace_back(n.name);
  return names;
}

// Turning the iPhone to LandscapeLeft gives 2532 x 1170, with the 141 top inset now on the left
// and the 102 bottom inset on the right: {141, 0, 2289, 1170}.
DeviceProfile oriented(const DeviceProfile& profile, Orientation to) {
  DeviceProfile out = profile;
  out.orientation = to;
  // Work from the portrait size and insets so repeated turns never drift.
  int pw = profile.width, ph = profile.height;
  if (isLandscape(profile.orientation)) std::swap(pw, ph);
  if (isLandscape(to)) {
    out.width = ph;
    out.height = pw;
  } else {
    out.width = pw;
    out.height = ph;
  }
  if (!profile.safeArea) return out;

  const Rect& s = *profile.safeArea;
  Insets now{s.x, profile.width - s.x - s.width, s.y, profile.height - s.y - s.height};
  Insets portrait = now;
  // Completes the circle back to portrait: LandscapeRight is 3 turns, so 1 more gets there. The
  // outer % 4 makes portrait 0 turns instead of 4.
  for (int i = 0; i < (4 - quarterTurns(profile.orientation)) % 4; ++i)
    portrait = turnCounterClockwise(portrait);
  Insets target = portrait;
  for (int i = 0; i < quarterTurns(to); ++i) target = turnCounterClockwise(target);
  out.safeArea = Rect{target.left, target.bottom, out.width - target.left - target.right,
                      out.height - target.bottom - target.top};
  return out;
}

DeviceProfile resized(const DeviceProfile& profile, int width, int height) {
  DeviceProfile out = profile;
  // Only a change of shape turns the device, so a LandscapeRight profile keeps its side in another
  // wide window.
  if (isLandscape(profile.orientation) != (width > height)) out = oriented(profile, orientationOfSize(width, height));
  // The scale needs the old size, so out.width and out.height are overwritten only afterwards. An
  // iPad area {0, 40, 1668, 2300} in an 834 x 1194 window becomes {0, 20, 834, 1150}.
  if (out.safeArea && out.width > 0 && out.height > 0) {
    const float sx = static_cast<float>(width) / static_cast<float>(out.width);
    const float sy = static_cast<float>(height) / static_cast<float>(out.height);
    Rect& s = *out.safeArea;
    s = {s.x * sx, s.y * sy, s.width * sx, s.height * sy};
  }
  out.width = width;
  out.height = height;
  return out;
}

}  // namespace engine
