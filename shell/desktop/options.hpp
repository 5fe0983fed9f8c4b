// desktop/options: the maasto program's command line. Every usage error ends the program
// with exit status 2 and one line saying what was wrong.
#pragma once

#include <optional>
#include <string>

#include "engine/device/profile.hpp"

namespace desktop {

struct Options {
  std::string edition = "Vaaro";
  std::string server;  // "" = the sample server on loopback
  engine::DeviceProfile profile;
  std::optional<std::pair<double, double>> location;  // latitude, longitude
  std::string gpx;
  double gpxSpeed = 1;  // replay this many times faster than recorded
  bool gpsd = false;
  std::string gpsdHost = "127.0.0.1";
  int gpsdPort = 2947;
  std::string settings;
  bool headless = false;
  bool kiosk = false;    // fullscreen, no keys that quit
  bool startScene = false;  // start in the start scene (build index 0), not the map scene
  bool verbose = false;  // debug lines on stderr too
  int frames = 0;  // headless: frames to run before the screenshot (0 = intro length)
  std::string screenshot;
  bool bench = false;
  int benchFrames = 300;
  // Geopark: compute the fine road grid in the program into this folder's tieruudut.txt.
  std::string roadGrid;
};

// Parses argv; on --help or an error prints and returns the exit code to end with.
std::optional<int> parseOptions(int argc, char** argv, Options& out);

// Largest screen side the program takes, in pixels.
inline constexpr int kMaxScreenSide = 16384;
enum class SizeParse { Ok, BadFormat, TooLarge };
// "1080x1920" -> 1080, 1920 (each side 1 to kMaxScreenSide).
SizeParse parseSize(const std::string& s, int& w, int& h);
// "60.17,24.94" -> lat, lon. False on anything else.
bool parseLatLon(const std::string& s, double& lat, double& lon);
// An http:// or https:// URL with a host.
bool isWebUrl(const std::string& s);
// "5555" -> port 5555 (host kept); "host:5555" -> both. False on anything else.
bool parseHostPort(const std::string& s, std::string& host, int& port);

// Where a windowed run keeps its settings between runs: $XDG_DATA_HOME/maasto/settings.sqlite
// (or ~/.local/share/...); the folder is created. "" when neither variable is set, which
// leaves the settings in a temporary database.
std::string defaultSettingsPath();

}  // namespace desktop
