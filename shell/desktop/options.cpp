#include "shell/desktop/options.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace desktop {

bool parseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  auto r1 = std::from_chars(s.data(), s.data() + x, w);
  auto r2 = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
  return r1.ec == std::errc{} && r1.ptr == s.data() + x && r2.ec == std::errc{} && r2.ptr == s.data() + s.size() &&
         w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

bool parseLatLon(const std::string& s, double& lat, double& lon) {
  auto c = s.find(',');
  if (c == std::string::npos) return false;
  auto r1 = std::from_chars(s.data(), s.data() + c, lat);
  auto r2 = std::from_chars(s.data() + c + 1, s.data() + s.size(), lon);
  return r1.ec == std::errc{} && r1.ptr == s.data() + c && r2.ec == std::errc{} && r2.ptr == s.data() + s.size() &&
         lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180;
}

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
  CLI::App app{"maasto: the terrain map on the desktop or a kiosk"};
  std::string device, size, platform, model, location;
  float dpi = 0;
  app.add_option("--edition", o.edition, "Vaaro, Kupura, Selko or Geopark")->capture_default_str();
  app.add_option("--server", o.server, "the maker's server (default: the sample server on loopback)");
  std::string profiles;
  for (auto& n : engine::profileNames()) profiles += (profiles.empty() ? "" : ", ") + n;
  app.add_option("--device", device, "device profile: " + profiles);
  app.add_option("--size", size, "screen size WxH in pixels");
  app.add_option("--dpi", dpi, "screen dots per inch");
  app.add_option("--platform", platform, "android, ios or desktop");
  app.add_option("--model", model, "device model name");
  app.add_option("--location", location, "fixed position LAT,LON");
  app.add_option("--gpx", o.gpx, "replay a GPX track as the position")->check(CLI::ExistingFile);
  app.add_flag("--gpsd", o.gpsd, "position from gpsd on localhost");
  app.add_option("--settings", o.settings, "settings database file (default: $XDG_DATA_HOME/maasto/settings.sqlite in a window, a fresh temporary one headless)");
  app.add_flag("--headless", o.headless, "no window: render offscreen");
  app.add_option("--frames", o.frames, "headless: frames to run before the screenshot")->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", o.screenshot, "write the last frame as this PNG");
  app.add_flag("--bench", o.bench, "print frames per second for the start view, a drag and a flight");
  app.add_option("--bench-frames", o.benchFrames, "frames of each bench phase")->check(CLI::PositiveNumber);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  auto bad = [](const std::string& msg) {
    std::fprintf(stderr, "maasto: %s\n", msg.c_str());
    return 2;
  };
  if (!device.empty()) {
    auto p = engine::profileByName(device);
    if (!p) return bad("unknown device \"" + device + "\" (known: " + profiles + ")");
    o.profile = *p;
  }
  if (!size.empty() && !parseSize(size, o.profile.width, o.profile.height))
    return bad("--size wants WxH, for example 1080x1920");
  if (!size.empty()) o.profile.orientation = engine::orientationOfSize(o.profile.width, o.profile.height);
  if (dpi > 0) o.profile.dpi = dpi;
  if (!platform.empty()) {
    if (platform == "android") o.profile.platform = engine::Platform::Android;
    else if (platform == "ios") o.profile.platform = engine::Platform::IOS;
    else if (platform == "desktop") o.profile.platform = engine::Platform::Desktop;
    else return bad("--platform is android, ios or desktop");
  }
  if (!model.empty()) o.profile.model = model;
  if (!location.empty()) {
    double lat = 0, lon = 0;
    if (!parseLatLon(location, lat, lon)) return bad("--location wants LAT,LON in degrees, for example 64.2,27.7");
    o.location = {lat, lon};
  }
  return std::nullopt;
}

std::string defaultSettingsPath() {
  namespace fs = std::filesystem;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  fs::path dir;
  if (xdg && *xdg)
    dir = fs::path(xdg) / "maasto";
  else if (home && *home)
    dir = fs::path(home) / ".local" / "share" / "maasto";
  else
    return "";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return "";
  return (dir / "settings.sqlite").string();
}

}  // namespace desktop
