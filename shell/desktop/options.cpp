/*
 * Turns the command line into one checked Options value and picks the folder for a lasting
 * settings file. parseOptions has CLI11 collect the typed options as plain text, then converts and
 * checks them one by one with the small parse functions. The first failed check prints one line
 * and gives exit status 2, while an empty optional tells the caller to go on. The device profile
 * is filled in layers, so the order of those steps matters. Options may be partly filled when an
 * exit status comes back, so it is usable only after an empty result.
 */
#include "shell/desktop/options.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace desktop {

namespace {

// Names are matched exactly, including case. The same list makes the help text and the "known:"
// part of the error message, neither of which mentions the sample scene.
const char* const kEditions[] = {"Vaaro", "Kupura", "Selko", "Geopark"};
// The built-in test scene, for builds without the edition scenes.
const char* const kSampleEdition = "sample";

// The --dpi error message spells this limit out as text, so the two must change together.
constexpr double kMaxDpi = 10000;
// Has to stay within int, because parseOptions narrows the checked long to int.
constexpr long kMaxFrames = 100'000'000;  // about 19 days at 60 fps

// The whole text must be used up: "12px", "", " 5" and "+5" all fail, as does a number too big for
// long. After "12px" the output already holds 12, so callers use it only when the result is true.
bool parseWhole(std::string_view s, long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

// Same whole-text rule as parseWhole. from_chars also takes "inf" and "nan", so each caller has to
// add its own range or finiteness check.
bool parseNumber(std::string_view s, double& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

}  // namespace

// For "1080x1920" the 'x' is at index 4, giving "1080" and "1920". "100x200x3" is BadFormat
// because its second part is "200x3", and "20000x100" is TooLarge. w and h are written only for
// Ok.
SizeParse parseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  long lw = 0, lh = 0;
  if (x == std::string::npos || !parseWhole(std::string_view(s).substr(0, x), lw) ||
      !parseWhole(std::string_view(s).substr(x + 1), lh) || lw <= 0 || lh <= 0)
    return SizeParse::BadFormat;
  // Checked while the sides are still long, before the casts to int below.
  if (lw > kMaxScreenSide || lh > kMaxScreenSide) return SizeParse::TooLarge;
  w = static_cast<int>(lw);
  h = static_cast<int>(lh);
  return SizeParse::Ok;
}

bool parseLatLon(const std::string& s, double& lat, double& lon) {
  auto c = s.find(',');
  if (c == std::string::npos) return false;
  // A "nan" parses as a number but fails these comparisons, so it is refused along with values out
  // of range. A space after the comma fails too. lat and lon may have been written even when the
  // result is false.
  return parseNumber(std::string_view(s).substr(0, c), lat) && parseNumber(std::string_view(s).substr(c + 1), lon) &&
         lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180;
}

// The scheme must be in lower case. Only the form of the text is checked, nothing is looked up.
bool isWebUrl(const std::string& s) {
  size_t rest = 0;
  if (s.rfind("http://", 0) == 0) rest = 7;
  else if (s.rfind("https://", 0) == 0) rest = 8;
  else return false;
  // Refuses spaces, control characters and DEL anywhere in the URL. The unsigned type matters: as
  // negative chars, UTF-8 bytes would count as below the space.
  for (unsigned char c : s)
    if (c <= ' ' || c == 0x7f) return false;
  const size_t hostEnd = s.find_first_of("/?#", rest);
  const std::string host = s.substr(rest, hostEnd == std::string::npos ? std::string::npos : hostEnd - rest);
  return !host.empty() && host.front() != ':' && host.find('@') == std::string::npos;
}

// host is input as well as output: without a colon the caller's value is kept, so "5555" changes
// only the port. ":5555" fails on its empty host. Both outputs stay untouched unless everything is
// valid.
bool parseHostPort(const std::string& s, std::string& host, int& port) {
  auto colon = s.rfind(':');
  std::string h = colon == std::string::npos ? host : s.substr(0, colon);
  std::string p = colon == std::string::npos ? s : s.substr(colon + 1);
  int v = 0;
  auto r = std::from_chars(p.data(), p.data() + p.size(), v);
  if (r.ec != std::errc{} || r.ptr != p.data() + p.size() || v < 1 || v > 65535 || h.empty()) return false;
  host = h;
  port = v;
  return true;
}

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
  CLI::App app{"maasto: the terrain map on the desktop or a kiosk"};
  // These options are read as text so that the checks below can word their own errors. An empty
  // text stands for an option that was not given.
  std::string device, size, dpi, platform, model, location, frames;
  std::string editions;
  for (const char* e : kEditions) editions += std::string(editions.empty() ? "" : ", ") + e;
  app.add_option("--edition", o.edition, editions)->capture_default_str();
  app.add_option("--server", o.server, "the maker's server, an http or https URL (default: the sample server on loopback)");
  std::string profiles;
  for (auto& n : engine::profileNames()) profiles += (profiles.empty() ? "" : ", ") + n;
  app.add_option("--device", device, "device profile: " + profiles);
  app.add_option("--size", size, "screen size WxH in pixels");
  app.add_option("--dpi", dpi, "screen dots per inch");
  app.add_option("--platform", platform, "android, ios or desktop");
  app.add_option("--model", model, "device model name");
  app.add_option("--location", location, "fixed position LAT,LON");
  app.add_option("--gpx", o.gpx, "replay a GPX track as the position");
  std::string gpsd;
  // The value may be left out, so whether the option was given is asked of gpsdOption and not of
  // the text.
  auto* gpsdOption = app.add_option("--gpsd", gpsd, "position from gpsd: [HOST:]PORT, default 127.0.0.1:2947")
                         ->expected(0, 1);
  std::string gpxSpeed;
  app.add_option("--gpx-speed", gpxSpeed, "replay the --gpx track this many times faster (default 1)");
  app.add_option("--settings", o.settings, "settings database file (default: $XDG_DATA_HOME/maasto/settings.sqlite in a window, a fresh temporary one headless)");
  app.add_flag("--headless", o.headless, "no window: render offscreen");
  app.add_flag("--kiosk", o.kiosk, "fullscreen window that no key closes");
  app.add_flag("--start-scene", o.startScene,
               "start in the empty start scene as a device does (with an Android profile: the expansion-file check)");
  app.add_flag("--verbose", o.verbose, "debug lines in the log too");
  app.add_option("--frames", frames, "frames to run before the screenshot (headless: the intro by default)");
  app.add_option("--screenshot", o.screenshot, "write the last frame as this PNG");
  app.add_flag("--bench", o.bench, "print frames per second for the start view, a drag and a flight");
  std::string benchFrames;
  app.add_option("--bench-frames", benchFrames, "frames of each bench phase (default 300)");
  app.add_option("--road-grid", o.roadGrid,
                 "Geopark: compute the fine road grid in the program, one cell per frame, into DIR/tieruudut.txt "
                 "(saved every 120 s and after the last cell; headless runs until done or --frames)");
  // Prints the message and gives the exit status, so that a check can report and leave in one
  // return statement.
  auto bad = [](const std::string& msg) {
    std::fprintf(stderr, "maasto: %s\n", msg.c_str());
    return 2;
  };
  try {
    // CallForHelp derives from ParseError, so it has to be caught first. Otherwise --help would
    // end as a usage error with status 2, not with the help text and status 0.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return bad(e.what());
  }
  bool editionKnown = o.edition == kSampleEdition;
  for (const char* e : kEditions) editionKnown = editionKnown || o.edition == e;
  if (!editionKnown) return bad("unknown edition \"" + o.edition + "\" (known: " + editions + ")");
  if (!o.server.empty() && !isWebUrl(o.server))
    return bad("--server wants an http or https URL, for example https://maker.example");
  // Replaces the whole profile, so it must come before --size, --dpi, --platform and --model,
  // which each override a part of it. Done later, it would wipe them out.
  if (!device.empty()) {
    auto p = engine::profileByName(device);
    if (!p) return bad("unknown device \"" + device + "\" (known: " + profiles + ")");
    o.profile = *p;
  }
  if (!size.empty()) {
    switch (parseSize(size, o.profile.width, o.profile.height)) {
      case SizeParse::Ok:
        // The orientation follows the new sides, since the one from the device profile may not fit
        // them.
        o.profile.orientation = engine::orientationOfSize(o.profile.width, o.profile.height);
        break;
      case SizeParse::BadFormat: return bad("--size wants WxH, for example 1080x1920");
      case SizeParse::TooLarge:
        return bad("--size " + size + " is too large: each side at most " + std::to_string(kMaxScreenSide) + " pixels");
    }
  }
  if (!dpi.empty()) {
    double v = 0;
    // The finiteness check is needed because parseNumber accepts "nan", which would pass both
    // comparisons.
    if (!parseNumber(dpi, v) || !std::isfinite(v) || v <= 0 || v > kMaxDpi)
      return bad("--dpi wants a number above 0 and at most 10000, got \"" + dpi + "\"");
    o.profile.dpi = static_cast<float>(v);
  }
  if (!platform.empty()) {
    if (platform == "android") o.profile.platform = engine::Platform::Android;
    else if (platform == "ios") o.profile.platform = engine::Platform::IOS;
    else if (platform == "desktop") o.profile.platform = engine::Platform::Desktop;
    else return bad("--platform is android, ios or desktop");
  }
  if (!model.empty()) o.profile.model = model;
  if (!gpxSpeed.empty() && (!parseNumber(gpxSpeed, o.gpxSpeed) || !std::isfinite(o.gpxSpeed) ||
                            o.gpxSpeed <= 0 || o.gpxSpeed > 1e6))
    return bad("--gpx-speed wants a number above 0 and at most 1000000, got \"" + gpxSpeed + "\"");
  // A bare --gpsd counts as given but leaves the text empty, so the default host and port from
  // Options stay.
  o.gpsd = gpsdOption->count() > 0;
  if (o.gpsd && !gpsd.empty() && !parseHostPort(gpsd, o.gpsdHost, o.gpsdPort))
    return bad("--gpsd wants [HOST:]PORT, for example 127.0.0.1:2947");
  if (!location.empty()) {
    double lat = 0, lon = 0;
    if (!parseLatLon(location, lat, lon)) return bad("--location wants LAT,LON in degrees, for example 64.2,27.7");
    o.location = {lat, lon};
  }
  if (!o.gpx.empty()) {
    std::error_code ec;
    // With the error code overload a failing lookup gives false instead of throwing, so it ends in
    // the same message.
    if (!std::filesystem::is_regular_file(o.gpx, ec)) return bad("--gpx: no such file: " + o.gpx);
  }
  // Counts the position sources: --location with --gpx makes 2 and is refused. None at all is
  // fine.
  if ((o.location ? 1 : 0) + (o.gpx.empty() ? 0 : 1) + (o.gpsd ? 1 : 0) > 1)
    return bad("--location, --gpx and --gpsd are each a position source: give at most one");
  // Shared by both frame options. They differ in the lowest value: 0 is allowed for --frames,
  // where it stands for the intro length, but a bench phase needs at least 1.
  auto frameCount = [](const std::string& text, long least, int& out) {
    long n = 0;
    if (!parseWhole(text, n) || n < least || n > kMaxFrames) return false;
    out = static_cast<int>(n);
    return true;
  };
  if (!frames.empty() && !frameCount(frames, 0, o.frames))
    return bad("--frames wants a whole number from 0 to " + std::to_string(kMaxFrames) + ", got \"" + frames + "\"");
  if (!benchFrames.empty() && !frameCount(benchFrames, 1, o.benchFrames))
    return bad("--bench-frames wants a whole number from 1 to " + std::to_string(kMaxFrames) + ", got \"" +
               benchFrames + "\"");
  // The folder must already exist, as it is not created here.
  if (!o.roadGrid.empty()) {
    std::error_code ec;
    if (o.edition != "Geopark") return bad("--road-grid needs --edition Geopark: only the geopark has roads");
    if (!std::filesystem::is_directory(o.roadGrid, ec)) return bad("--road-grid: no such folder: " + o.roadGrid);
    if (o.bench) return bad("--road-grid and --bench are separate runs: give one");
  }
  return std::nullopt;
}

// An environment variable that is set but empty counts as not set. XDG_DATA_HOME goes before HOME.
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
  // A folder that already exists is no error. If it cannot be made, the result is "" just as when
  // neither variable is set.
  fs::create_directories(dir, ec);
  if (ec) return "";
  return (dir / "settings.sqlite").string();
}

}  // namespace desktop
