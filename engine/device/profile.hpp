// device/profile: what the running device looks like to the application: platform, model,
// screen size and density, orientation and safe area. The desktop and the scenarios pick
// one of the named profiles so layout code meets the same numbers a phone would give it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Platform { Android, IOS, Desktop };
enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// Pixels; origin at the lower left, y up, like screen points.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct DeviceProfile {
  Platform platform = Platform::Desktop;
  std::string model = "Desktop";
  int width = 1080, height = 1920;
  float dpi = 96;
  Orientation orientation = Orientation::Portrait;
  std::optional<Rect> safeArea;  // null: the whole screen is safe
  std::string locale = "fi_FI";

  Rect safeAreaOrScreen() const;
};

// "android-phone", "android-tablet", "iphone", "ipad" in portrait; "desktop" in landscape.
std::optional<DeviceProfile> profileByName(std::string_view name);
std::vector<std::string> profileNames();

bool isLandscape(Orientation o);
// The orientation a screen of this size is held in: landscape-left when wider than tall.
Orientation orientationOfSize(int width, int height);
// "portrait", "portrait-upside-down", "landscape-left", "landscape-right".
std::optional<Orientation> orientationByName(std::string_view name);
// "Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight", as reports show it.
const char* orientationLabel(Orientation o);

// The same device turned to another orientation: the screen size swaps between portrait and
// landscape and the safe-area insets move with the hardware edges they come from
// (LandscapeLeft: the top of the device is on the left).
DeviceProfile oriented(const DeviceProfile& profile, Orientation to);

// The same device on a screen of another size (a resized window): turned first when the new
// size is the other shape, then scaled, the safe area with it.
DeviceProfile resized(const DeviceProfile& profile, int width, int height);

}  // namespace engine
