/*
 * Executes parsed commands one by one against an engine that is created late. Set-up commands
 * leave values or closures behind; the first command that needs a scene makes startScene() build
 * the engine, run those closures in script order and open the scene. From then on device commands
 * act on the engine directly and input, step and dump commands follow in script order. Failures
 * travel as exceptions up to run(), which adds the line and stops.
 */
#include "shell/scenario/runner.hpp"

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/scene/name_walk.hpp"
#include "engine/runtime/engine.hpp"
#include "shell/scenario/fixture_server.hpp"
#include "shell/readout/gui_json.hpp"
#include "shell/readout/json_text.hpp"
#include "shell/readout/names.hpp"
#include "shell/scenario/key_names.hpp"

namespace scenario {

using shell::inspect::readName;
using shell::inspect::toJsonText;
using shell::inspect::writeName;

namespace {

// Carries just what went wrong; run() puts the line number and the command name in front.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// std::stod stops at the first character it can't use and takes "inf" and "nan", hence the two
// checks: "12px" uses 2 of its 4 characters and is refused. The exception thrown here lands in the
// catch below, as do those of stod, so all of them give the same message.
double number(const std::string& s, const char* what) {
  try {
    size_t used = 0;
    double v = std::stod(s, &used);
    if (used != s.size() || !std::isfinite(v)) throw std::invalid_argument(s);
    return v;
  } catch (const std::exception&) {
    throw CommandError(std::string("expected a number for ") + what + ", got '" + s + "'");
  }
}

// Every count and coordinate is checked against the range of the type it ends in: a cast of
// a double beyond that range is undefined.
long integer(const std::string& s, const char* what, long lo = INT_MIN, long hi = INT_MAX) {
  double v = number(s, what);
  // The value counts, not the spelling: "2.0" and "1e3" pass, "2.5" does not.
  if (v != std::floor(v)) throw CommandError(std::string("expected an integer for ") + what + ", got '" + s + "'");
  // The default bounds are those of int, so callers may cast the result to int even where long is
  // wider.
  if (v < static_cast<double>(lo) || v > static_cast<double>(hi))
    throw CommandError(std::string(what) + " must be from " + std::to_string(lo) + " to " + std::to_string(hi) +
                       ", got '" + s + "'");
  return static_cast<long>(v);
}

// The range is checked while the value is still a double; "1e39" is a fine double but lies beyond
// FLT_MAX and is refused before the cast.
float floatNumber(const std::string& s, const char* what, double lo = -FLT_MAX, double hi = FLT_MAX) {
  double v = number(s, what);
  if (v < lo || v > hi) {
    std::ostringstream range;
    range << what << " must be from " << lo << " to " << hi << ", got '" << s << "'";
    throw CommandError(range.str());
  }
  return static_cast<float>(v);
}

// Frames one step or wait may run: about 46 hours of virtual time at 60 fps.
constexpr long kMaxFrames = 10'000'000;
constexpr long kMaxScreenPixels = 16384;  // width or height, as the desktop program takes them
constexpr double kMaxDpi = 10000;
constexpr double kMaxFps = 1000;

std::string readFile(const std::string& p) {
  std::error_code ec;
  // The error code keeps the check from throwing a filesystem error of its own. A directory is
  // refused here, since on some systems it opens as a stream.
  if (!std::filesystem::is_regular_file(p, ec)) throw CommandError("'" + p + "' is not a readable file");
  std::ifstream in(p, std::ios::binary);
  if (!in) throw CommandError("cannot read file '" + p + "'");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

engine::Platform platformOf(const std::string& s) {
  if (s == "android") return engine::Platform::Android;
  if (s == "ios") return engine::Platform::IOS;
  if (s == "desktop") return engine::Platform::Desktop;
  throw CommandError("unknown platform '" + s + "' (android, ios or desktop)");
}

// Names the commands whose values startScene() reads once. A new command that is gathered for the
// start belongs here too, or it would be accepted later without effect. The serve and device
// commands are left out because they also work on a running scene.
bool isSetup(const std::string& n) {
  return n == "edition" || n == "device" || n == "safe-area" || n == "locale" ||
         n == "setting-int" || n == "setting-str" || n == "resource" || n == "resource-text" ||
         n == "settings" || n == "fps" || n == "start-scene";
}

}  // namespace

Runner::Runner(RunOptions opts, std::ostream& out) : opts_(std::move(opts)), out_(out) {}
Runner::~Runner() {
  engine_.reset();  // behaviours and tasks go before the server they may talk to
  server_.reset();
}

// With baseDir "maps", "a.gpx" becomes "maps/a.gpx"; an absolute name stays as it is.
std::string Runner::path(const std::string& file) const {
  if (file.empty() || file.front() == '/' || opts_.baseDir.empty()) return file;
  return opts_.baseDir + "/" + file;
}

// Commands before the failing one keep their effect, and their dumps are already written.
bool Runner::run(const std::vector<Command>& commands) {
  for (const Command& c : commands) {
    try {
      execute(c);
    } catch (const std::exception& e) {
      error_ = "line " + std::to_string(c.line) + " (" + c.name + "): " + e.what();
      return false;
    }
  }
  return true;
}

void Runner::ensureServer() {
  // The first serve command or the start of the scene, whichever comes first, binds the port;
  // later calls keep it.
  if (server_) return;
  server_ = std::make_unique<FixtureServer>();
  std::string err;
  if (!server_->start(&err)) throw CommandError(err);
  if (engine_) engine_->web.setServerHost(server_->origin());
}

void Runner::startScene() {
  // Lets callers ask for the scene freely; the order below matters only on the first call. The
  // options must be complete before the engine is constructed, and the device profile and settings
  // must be in place before openScene() builds a scene that may read them.
  if (engine_) return;
  // Always our own loopback server, so that no scenario reaches for the network: paths the
  // script does not serve answer 404.
  ensureServer();
  engine::EngineOptions eo;
  eo.virtualClock = true;
  eo.fps = fps_;
  eo.settleLoopbackDownloads = true;
  eo.settingsPath = settingsPath_;
  engine_ = std::make_unique<engine::Engine>(eo);
  if (server_) engine_->web.setServerHost(server_->origin());
  // Script order is kept, so of two locale lines the later one holds.
  for (auto& fn : pending_) fn(*engine_);
  pending_.clear();
  // Must follow the closures: the one from a device command sets the orientation from width and
  // height, and would undo a turn applied earlier. So a script may write orientation before or
  // after device.
  if (orientation_) engine_->device.profile = engine::oriented(engine_->device.profile, *orientation_);
  if (!opts_.buildScene) throw CommandError("no scene builder is installed");
  if (fromStartScene_ && !opts_.buildStartScene) throw CommandError("no start scene is installed");
  // The build as a device holds it: the start scene, then the map scene (which an Android
  // device keeps in its main expansion file).
  std::vector<engine::BuildScene> scenes(2);
  scenes[0].name = "start";
  // May be empty when the script opens the map scene directly; the check above insists on it just
  // for start-scene.
  scenes[0].build = opts_.buildStartScene;
  scenes[1].name = edition_;
  // Holds copies of the builder and the tag, so the closure doesn't refer back to this Runner.
  scenes[1].build = [build = opts_.buildScene, tag = edition_](engine::Scene& s, std::string* e) {
    return build(s, tag, e);
  };
  scenes[1].inExpansionFile = true;
  engine_->setBuildScenes(std::move(scenes));
  std::string err;
  // The index is the position in the vector set above: 0 is the start scene, 1 the edition's map
  // scene.
  if (!engine_->openScene(fromStartScene_ ? 0 : 1, &err))
    throw CommandError("cannot build the " + std::string(fromStartScene_ ? "start scene" : "scene for '" + edition_ + "'") +
                       ": " + err);
}

void Runner::stepFrames(long n) {
  startScene();
  for (long i = 0; i < n; ++i) engine_->frame();
}

// The order of the branches is the rule for when a command may run: set-up first, then commands
// that work before and after the start, then startScene(), then all that need a scene. A branch
// placed below that call starts the scene. Arguments are indexed without a size check where
// parseScript() guarantees the count, so commands built by hand must keep to the same counts.
void Runner::execute(const Command& c) {
  const auto& a = c.args;
  const std::string& n = c.name;
  if (engine_ && isSetup(n))
    throw CommandError("'" + n + "' is a set-up command and must come before the first step or wait");

  // Set-up: gathered, applied when the scene starts.
  if (n == "edition") { edition_ = a[0]; return; }
  if (n == "start-scene") { fromStartScene_ = true; return; }
  if (n == "settings") { settingsPath_ = path(a[0]); return; }
  if (n == "fps") {
    fps_ = number(a[0], "fps");
    // Zero must be refused for another reason too: the error message of wait divides by fps_.
    if (fps_ <= 0 || fps_ > kMaxFps) throw CommandError("fps must be above 0 and at most 1000");
    return;
  }
  if (n == "device") {
    // Arguments are converted here and not inside the closure, because an exception thrown there
    // would come out of startScene() and be reported with the line of the command that started the
    // scene.
    engine::Platform p = platformOf(a[0]);
    int w = static_cast<int>(integer(a[1], "width", 1, kMaxScreenPixels));
    int h = static_cast<int>(integer(a[2], "height", 1, kMaxScreenPixels));
    float dpi = floatNumber(a[3], "dpi", 1, kMaxDpi);
    std::string model = a.size() > 4 ? a[4] : std::string();
    pending_.push_back([=](engine::Engine& e) {
      e.device.profile.platform = p;
      e.device.profile.width = w;
      e.device.profile.height = h;
      e.device.profile.dpi = dpi;
      // Derived from the size; an orientation command is applied after this closure and overrides
      // it.
      e.device.profile.orientation = engine::orientationOfSize(w, h);
      // Without a model argument the profile keeps the one it has.
      if (!model.empty()) e.device.profile.model = model;
    });
    return;
  }
  if (n == "safe-area") {
    engine::Rect r{floatNumber(a[0], "x"), floatNumber(a[1], "y"), floatNumber(a[2], "width"),
                   floatNumber(a[3], "height")};
    pending_.push_back([=](engine::Engine& e) { e.device.profile.safeArea = r; });
    return;
  }
  if (n == "locale") {
    std::string loc = a[0];
    pending_.push_back([=](engine::Engine& e) { e.device.profile.locale = loc; });
    return;
  }
  if (n == "setting-int") {
    std::string key = a[0];
    int v = static_cast<int>(integer(a[1], "setting value"));
    pending_.push_back([=](engine::Engine& e) { e.settings.setInt(key, v); });
    return;
  }
  if (n == "setting-str") {
    std::string key = a[0], v = a.size() > 1 ? a[1] : std::string();
    pending_.push_back([=](engine::Engine& e) { e.settings.setString(key, v); });
    return;
  }
  if (n == "resource") {
    std::string name = a[0], file = path(a[1]);
    readFile(file);  // fail now, with the line, when the file is missing
    pending_.push_back([=](engine::Engine& e) {
      // An image is handed over by file name, a text by content, which is read again when the
      // scene starts. The endings are compared as written, so "MAP.PNG" is taken as text.
      if (file.size() > 4 && (file.ends_with(".png") || file.ends_with(".jpg")))
        e.resources.overrideImage(name, file);
      else
        e.resources.overrideText(name, readFile(file));
    });
    return;
  }
  if (n == "resource-text") {
    std::string name = a[0], text = unescapeText(a.size() > 1 ? a[1] : "");
    pending_.push_back([=](engine::Engine& e) { e.resources.overrideText(name, text); });
    return;
  }

  // The maker's server: allowed before and after the start.
  if (n == "serve") {
    ensureServer();
    server_->serve(a[0], readFile(path(a[1])));
    return;
  }
  if (n == "serve-text") {
    ensureServer();
    server_->serve(a[0], unescapeText(a.size() > 1 ? a[1] : ""));
    return;
  }
  if (n == "serve-fail") {
    ensureServer();
    server_->fail(a[0]);
    return;
  }

  // Device services: before the start they wait for it, later they act from the next frame.
  auto device = [&](std::function<void(engine::Engine&)> fn) {
    // A closure that waits runs inside startScene(), in script order along with the set-up ones.
    // If it throws there, the error names the command that started the scene.
    if (engine_) fn(*engine_);
    else pending_.push_back(std::move(fn));
  };
  if (n == "location") {
    engine::LocationReading r{};
    r.latitude = number(a[0], "latitude");
    r.longitude = number(a[1], "longitude");
    // "location 60 25" gives both accuracies 5 and altitude 0.
    r.horizontalAccuracy = a.size() > 2 ? floatNumber(a[2], "horizontal accuracy") : 5.f;
    r.verticalAccuracy = a.size() > 3 ? floatNumber(a[3], "vertical accuracy") : 5.f;
    r.altitude = a.size() > 4 ? number(a[4], "altitude") : 0.0;
    device([r](engine::Engine& e) {
      engine::LocationReading reading = r;
      // Stamped when the closure runs, since before the start there is no engine clock to ask.
      reading.timestamp = e.clock.time();
      e.device.location.setEnabledByUser(true);
      e.device.location.setFixed(reading);
    });
    return;
  }
  if (n == "location-gpx") {
    const std::string file = path(a[0]);
    const double speed = a.size() > 1 ? number(a[1], "replay speed") : 1.0;
    if (!(speed > 0) || speed > 1e6) throw CommandError("replay speed must be above 0 and at most 1e6");
    device([file, speed](engine::Engine& e) {
      e.device.location.setEnabledByUser(true);
      if (!e.device.location.loadGpx(file, speed)) throw CommandError("cannot replay GPX file " + file);
    });
    return;
  }
  if (n == "location-gpsd") {
    const double port = number(a[0], "port");
    // The port stays a double until it is known to be whole and in range, which keeps the cast in
    // the closure defined.
    if (port != std::floor(port) || port < 1 || port > 65535) throw CommandError("port must be 1..65535");
    const std::string host = a.size() > 1 ? a[1] : "127.0.0.1";
    device([host, port](engine::Engine& e) {
      e.device.location.setEnabledByUser(true);
      if (!e.device.location.connectGpsd(host, static_cast<int>(port)))
        throw CommandError("unusable gpsd address " + host);
    });
    return;
  }
  if (n == "location-off") { device([](engine::Engine& e) { e.device.location.setEnabledByUser(false); }); return; }
  if (n == "location-init") {
    device([](engine::Engine& e) {
      e.device.location.setEnabledByUser(true);
      e.device.location.setStuckInitializing();
    });
    return;
  }
  if (n == "location-fail") {
    device([](engine::Engine& e) {
      e.device.location.setEnabledByUser(true);
      e.device.location.setFailing();
    });
    return;
  }
  if (n == "heading") {
    float h = floatNumber(a[0], "heading");
    device([h](engine::Engine& e) {
      // A script gives one heading, so true and magnetic north agree in a scenario.
      e.device.compass.trueHeading = h;
      e.device.compass.magneticHeading = h;
    });
    return;
  }
  if (n == "accel-y") {
    float g = floatNumber(a[0], "acceleration");
    device([g](engine::Engine& e) { e.device.accelerometer.acceleration.y = g; });
    return;
  }
  if (n == "orientation") {
    auto o = engine::orientationByName(a[0]);
    if (!o) throw CommandError("unknown orientation '" + a[0] + "' (portrait, portrait-upside-down, landscape-left or landscape-right)");
    // Before the start it is how the device is held; later the device is turned in the hand.
    if (engine_) engine_->device.profile = engine::oriented(engine_->device.profile, *o);
    else orientation_ = *o;
    return;
  }
  if (n == "compass-off") { device([](engine::Engine& e) { e.device.compass.enabled = false; }); return; }

  // Everything below runs on a started scene.
  startScene();
  // Valid from here on: startScene() has either set engine_ or thrown.
  engine::Engine& e = *engine_;
  if (n == "step") {
    // A bare "step" runs one frame; "step 0" starts the scene and runs none.
    stepFrames(a.empty() ? 1 : integer(a[0], "frame count", 0, kMaxFrames));
    return;
  }
  if (n == "sleep") {
    // Real time, for outside programs (a gpsd) to move on while the virtual clock stands.
    const double s = number(a[0], "seconds");
    if (!(s >= 0) || s > 600) throw CommandError("sleep takes 0..600 seconds");
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
    return;
  }
  if (n == "wait") {
    double s = number(a[0], "seconds");
    // Tested as a double before the cast below. At 60 fps the limit is 10,000,000 / 60, so the
    // message names 166666 seconds.
    if (s < 0 || s * fps_ > static_cast<double>(kMaxFrames))
      throw CommandError("seconds must be from 0 to " + std::to_string(static_cast<long>(kMaxFrames / fps_)) +
                         " at " + toJsonText(nlohmann::json(fps_)) + " fps, got '" + a[0] + "'");
    // Rounds up to whole frames: at 60 fps 0.5 s is 30 frames and 0.51 s (30.6) is 31. The small
    // subtraction absorbs floating-point noise: 0.07 s at 100 fps comes out a hair above 7 and
    // would otherwise run 8 frames.
    stepFrames(static_cast<long>(std::ceil(s * fps_ - 1e-9)));
    return;
  }
  // Reads two arguments from index i; the fixed counts in the command table make sure that both
  // exist.
  auto pos = [&](size_t i) {
    return engine::Vec2{floatNumber(a[i], "x"), floatNumber(a[i + 1], "y")};
  };
  if (n == "touch-down") { e.input.touchDown(static_cast<int>(integer(a[0], "touch id")), pos(1)); return; }
  if (n == "touch-move") { e.input.touchMove(static_cast<int>(integer(a[0], "touch id")), pos(1)); return; }
  if (n == "touch-up") { e.input.touchUp(static_cast<int>(integer(a[0], "touch id"))); return; }
  if (n == "mouse-down") {
    // The pointer is moved to the spot before the press, so a script needs no mouse-move first.
    engine::Vec2 p = pos(1);
    e.input.mouseMove(p);
    e.input.mouseDown(static_cast<int>(integer(a[0], "button")), p);
    return;
  }
  if (n == "mouse-move") { e.input.mouseMove(pos(0)); return; }
  if (n == "mouse-up") { e.input.mouseUp(static_cast<int>(integer(a[0], "button"))); return; }
  if (n == "wheel") { e.input.wheel(floatNumber(a[0], "wheel delta")); return; }
  if ((n == "key" || n == "key-hold" || n == "key-release") && !isKeyName(a[0]))
    throw CommandError("unknown key '" + a[0] + "' (names as the desktop gives them: a, 1, +, [+], up, return, f12, left ctrl, ...)");
  if (n == "key") {
    // Press and release go in with no frame between them. For a press that lasts, a script uses
    // key-hold, some steps, then key-release.
    e.input.keyDown(a[0]);
    e.input.keyUp(a[0]);
    return;
  }
  if (n == "key-hold") { e.input.keyDown(a[0]); return; }
  if (n == "key-release") { e.input.keyUp(a[0]); return; }
  if (n == "type") { e.input.textInput(a.empty() ? std::string() : a[0]); return; }
  if (n == "set") {
    nlohmann::json v;
    try {
      // The value reaches here as written, quotes included, so a string must be given as JSON:
      // "abc" in quotes is a string, a bare abc is an error, 5 is a number.
      v = nlohmann::json::parse(a[1]);
    } catch (const std::exception&) {
      throw CommandError("value for '" + a[0] + "' is not JSON: " + a[1]);
    }
    writeName(e, a[0], v);
    return;
  }
  if (n == "click-ui") {
    engine::inspect::PathMatch m;
    try {
      m = engine::inspect::findPath(e.scene(), a[0]);
    } catch (const engine::inspect::PathError& err) {
      throw CommandError(err.what());
    }
    // The path must end at an object; one that names a component is refused before m.object is
    // used.
    if (m.component || !e.ui.click(*m.object)) throw CommandError("'" + a[0] + "' is not a clickable UI element");
    return;
  }
  if (n == "dump") {
    // Written by hand to keep the names in the order asked.
    std::string line = "{\"frame\":" + std::to_string(e.clock.frameCount()) +
                       ",\"time\":" + toJsonText(nlohmann::json(e.clock.time())) + ",\"values\":{";
    // The line is put together in full before any of it is written, so a name that can't be read
    // leaves no half line in the output. A name asked twice appears twice.
    for (size_t i = 0; i < a.size(); ++i) {
      if (i) line += ',';
      line += nlohmann::json(a[i]).dump() + ":" + toJsonText(readName(e, a[i]));
    }
    out_ << line << "}}\n";
    // The finished line is handed on before the next command runs, even if that one fails.
    out_.flush();
    return;
  }
  if (n == "dump-gui") {
    // Made before the first write, so an exception here leaves the output untouched.
    const std::string items = toJsonText(shell::inspect::drawListJson(e.gui.drawList()));
    out_ << "{\"frame\":" << e.clock.frameCount() << ",\"gui\":" << items << "}\n";
    out_.flush();
    return;
  }
  if (n == "screenshot") {
    if (!opts_.screenshot) throw CommandError("no renderer is available for screenshots");
    std::string err;
    if (!opts_.screenshot(e, path(a[0]), &err)) throw CommandError("screenshot failed: " + err);
    return;
  }
  // parseScript() refuses unknown names, so this is reached by commands built in code, or by a
  // name added to the command table without a branch here.
  throw CommandError("unknown command '" + n + "'");
}

}  // namespace scenario
