// scenario/runner: runs a parsed scenario against a headless engine on the virtual clock
// and writes one JSON line per dump.
//
// Set-up commands (edition, device, safe-area, locale, setting-*, serve*, resource*,
// settings, fps) gather what the start needs; the first other command starts the scene.
// serve*, location*, heading, accel-y, compass-off and orientation may also come later and act
// from the next frame. Any error stops the run with a message naming the line and what failed.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/profile.hpp"
#include "shell/scenario/script.hpp"

namespace engine {
class Engine;
class Scene;
}

namespace scenario {

class FixtureServer;

// Builds the scene for an edition tag; the application installs its own builder.
using SceneBuilder = std::function<bool(engine::Scene&, const std::string& tag, std::string* error)>;
// Writes a screenshot of the engine's current state (null when no renderer is linked in).
using ScreenshotWriter = std::function<bool(engine::Engine&, const std::string& path, std::string* error)>;

struct RunOptions {
  SceneBuilder buildScene;  // the map scene of the edition: build index 1
  // The empty start scene a device starts in, build index 0 (for `start-scene`).
  std::function<bool(engine::Scene&, std::string* error)> buildStartScene;
  ScreenshotWriter screenshot;
  std::string baseDir;  // relative file names in the script are taken from here
};

class Runner {
 public:
  Runner(RunOptions opts, std::ostream& out);
  ~Runner();

  // Runs every command; returns false with error() set at the first failure.
  bool run(const std::vector<Command>& commands);
  const std::string& error() const { return error_; }
  engine::Engine* engine() { return engine_.get(); }

 private:
  void execute(const Command& c);
  void startScene();
  void ensureServer();
  void stepFrames(long n);
  std::string path(const std::string& file) const;

  RunOptions opts_;
  std::ostream& out_;
  std::string error_;

  // Gathered before the start.
  std::string edition_;
  std::string settingsPath_;
  double fps_ = 60;
  std::optional<engine::Orientation> orientation_;
  bool fromStartScene_ = false;
  std::vector<std::function<void(engine::Engine&)>> pending_;

  std::unique_ptr<FixtureServer> server_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace scenario
