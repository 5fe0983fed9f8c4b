// runtime/engine: one running application: a scene and every platform service, and the
// frame loop that drives them in a fixed order:
//   input sampled -> start steps of new behaviours -> per-frame steps -> tasks resumed ->
//   late steps -> GUI passes (layout, one per input event, repaint) -> render (by the shell).
// The same engine runs in the desktop shell (real clock) and in tests and scenarios
// (virtual clock, fixed frame time).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/tasks.hpp"
#include "engine/device/device.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/input.hpp"
#include "engine/net/web_client.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/settings.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

struct EngineOptions {
  bool virtualClock = true;
  double fps = 60;
  // Scenarios: let pending loopback downloads (and an expansion-file fetch) finish before the
  // tasks of a frame run, so that a script gives the same result on every run.
  bool settleLoopbackDownloads = false;
  std::string settingsPath;  // "" = a fresh temporary database
  std::string contentDir;    // "" = the build's content folder
  std::string dataDir;       // the application's data folder; "" = the settings database's folder
};

// A scene of the build, by its build index: how it is made, and whether it ships inside the
// main expansion file (on Android it then loads only once that file has been read).
struct BuildScene {
  std::string name;
  std::function<bool(Scene&, std::string* error)> build;
  bool inExpansionFile = false;
};

class Engine {
 public:
  explicit Engine(EngineOptions opts = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Scene& scene() { return *scene_; }
  // Replaces the scene; the old one (and its behaviours) is destroyed first. Resets every
  // registered class-level state (see onSceneReset) before the new scene is built.
  Scene& newScene();

  Clock clock;
  Input input;
  Gui gui;
  UiSystem ui;
  WebClient web;
  Settings settings;
  Resources resources;
  Device device;
  TaskRunner tasks;

  // One frame in the fixed order above (rendering is the shell's, after it).
  void frame();
  // The frame's GUI passes alone (layout, this frame's input events, repaint), as frame()
  // runs them last; benchmarks time them by themselves.
  void runGuiPasses();

  // The scenes the build holds, in build-index order (scene setup).
  void setBuildScenes(std::vector<BuildScene> scenes) { buildScenes_ = std::move(scenes); }
  const std::vector<BuildScene>& buildScenes() const { return buildScenes_; }
  // Replaces the scene by the one with this build index now (as newScene, then built). On
  // failure (no such index, the build fails) the current scene stays and false is returned.
  bool openScene(int index, std::string* error = nullptr);
  // A behaviour's request: the scene with this build index replaces the current one before
  // the next frame, never in the middle of one. A later request replaces an earlier one.
  void loadScene(int index);
  int sceneIndex() const { return sceneIndex_; }  // -1: the scene is not from the build list
  int scenesLoaded() const { return scenesLoaded_; }
  int pendingScene() const { return pendingScene_; }

  // The platform's request for a URL (a file:// one included): the web client fetches it,
  // and the application sees the outcome from the frame after the one it began in, when the
  // engine copies it into the returned Download. A main expansion file read this way opens
  // the scenes it holds. The content is read by the engine, of any size up to 4 GiB, and not
  // handed over: the Download gives its size in bytes and an empty body. A failure is only a
  // debug line; the requester sees it in the Download and reports it.
  std::shared_ptr<Download> request(const std::string& url);

  const EngineOptions& options() const { return opts_; }
  // Object name and class of a behaviour, as logs and the GUI draw list name it.
  static std::string ownerName(const Component& c);

  // Hooks: application class-level fields are put back to their start values when a scene
  // is created; the app registers one function per class.
  static void onSceneReset(std::function<void()> fn);
  // The engine most recently created on this thread (null when none lives).
  static Engine* current();

 private:
  void awakeNew();
  void syncScreen();
  void loadPendingScene();
  void deliverRequests();
  struct Request {
    std::shared_ptr<Download> transfer, result;
    uint64_t frame = 0;
  };
  std::vector<Request> requests_;
  EngineOptions opts_;
  std::unique_ptr<Scene> scene_;
  std::vector<BuildScene> buildScenes_;
  int sceneIndex_ = -1, scenesLoaded_ = 0, pendingScene_ = -1;
  bool pendingHeldLogged_ = false;
  std::vector<GuiEvent> guiEvents_;  // reused: idle frames allocate nothing
};

}  // namespace engine
