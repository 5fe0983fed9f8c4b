/*
 * Owns the running scene and the services around it, and advances them one frame at a time.
 * Behaviours go through awake, start, update, late update and GUI steps, each run under a guard so
 * that one failing step does not stop the others. Work that must not happen in the middle of a
 * frame is parked: a scene change waits in pendingScene_ for the next frame to begin, and a
 * finished transfer waits in requests_ until a later frame copies it to its requester. Replacing a
 * scene always clears the tasks before destroying the old scene.
 */
#include "engine/runtime/engine.hpp"

#include <filesystem>
#include <vector>

#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime_fields.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/components.hpp"

namespace engine {
namespace {

// One slot per thread; frame() sets it again, so with several engines on a thread it follows the
// one being run.
thread_local Engine* g_current = nullptr;

// A request reads content of the size the store lets an expansion file have, not the small
// texts the web client's cap is made for, and its requester handles and reports the failure.
constexpr size_t kRequestMaxBytes = size_t{4} << 30;
// Thirty minutes: 30 * 60 * 1000 = 1,800,000 ms.
constexpr long kRequestTimeoutMs = 30L * 60 * 1000;

std::vector<std::function<void()>>& resetHooks() {
  // A function-local static exists from its first use, so hooks can be registered before main
  // without depending on initialisation order. The list is shared by all engines.
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

// Asked again in each phase, so a behaviour disabled during its update gets no late update in that
// frame.
bool runs(const Behaviour* b) { return b->enabled && b->object().activeInHierarchy(); }

// Runs one step of a behaviour; a failure ends that step only. The name is built only when
// something failed, so a normal frame allocates nothing here.
template <class F>
void guardedStep(const Behaviour* b, const char* step, F&& f) noexcept {
  try {
    f();
  } catch (...) {
    logFailure(Engine::ownerName(*b) + "." + step, currentExceptionMessage());
  }
}

}  // namespace

Engine::Engine(EngineOptions opts) : opts_(std::move(opts)) {
  if (opts_.virtualClock)
    clock.useVirtual(opts_.fps);
  else
    clock.useReal();
  Log::global().setClock(&clock);
  tasks.attachClock(&clock);
  if (opts_.settingsPath.empty())
    settings.openTemporary();
  else
    settings.open(opts_.settingsPath);
  std::string content = opts_.contentDir.empty() ? std::string(MAASTO_CONTENT_DIR) : opts_.contentDir;
  resources.setRoot(content + "/resources");
  std::string data = opts_.dataDir;
  // A settings file /data/app/s.db gives the data folder /data/app.
  if (data.empty() && !settings.path().empty()) data = std::filesystem::path(settings.path()).parent_path().string();
  if (!data.empty())
    device.expansion.defaultFolder = data + "/Android/obb/" + device.expansion.packageName;
  // The callback holds a pointer to this engine, which is one reason the engine must not be copied
  // or moved.
  device.expansion.setting = [this](const char* key) { return settings.findString(key).value_or(""); };
  g_current = this;
  registerRuntimeFields();
  newScene();
}

Engine::~Engine() {
  // Tasks and requests go while the scene and services still exist; the scene then goes before the
  // member services its behaviours may use.
  tasks.clear();
  requests_.clear();
  scene_.reset();
  // The log outlives the engine, so it must let go of the clock member before that is destroyed.
  Log::global().setClock(nullptr);
  if (g_current == this) g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

void Engine::onSceneReset(std::function<void()> fn) { resetHooks().push_back(std::move(fn)); }

std::string Engine::ownerName(const Component& c) {
  return c.object().name + "/" + c.typeName();
}

Scene& Engine::newScene() {
  tasks.clear();
  scene_.reset();
  for (auto& fn : resetHooks()) fn();
  scene_ = std::make_unique<Scene>(this);
  ui.attach(scene_.get());
  sceneIndex_ = -1;
  return *scene_;
}

bool Engine::openScene(int index, std::string* error) {
  // Returns false so that each check can report and leave in one statement.
  auto fail = [&](const std::string& why) {
    logError("scene with build index " + std::to_string(index) + " not loaded: " + why);
    if (error) *error = why;
    return false;
  };
  if (index < 0 || static_cast<size_t>(index) >= buildScenes_.size())
    return fail("the build holds " + std::to_string(buildScenes_.size()) + " scenes");
  const BuildScene& b = buildScenes_[static_cast<size_t>(index)];
  if (!b.build) return fail("no builder for " + b.name);
  // Built aside first, so a scene that cannot be built leaves the current one running.
  auto next = std::make_unique<Scene>(this);
  std::string why;
  if (!b.build(*next, &why)) return fail(b.name + ": " + why);
  // From here on nothing can refuse the change, so the old scene may go.
  tasks.clear();
  scene_.reset();
  for (auto& fn : resetHooks()) fn();
  scene_ = std::move(next);
  ui.attach(scene_.get());
  sceneIndex_ = index;
  ++scenesLoaded_;
  return true;
}

std::shared_ptr<Download> Engine::request(const std::string& url) {
  auto result = std::make_shared<Download>();
  result->url = web.resolve(url);
  WebClient::Fetch fetch;
  fetch.maxBytes = kRequestMaxBytes;
  fetch.totalTimeoutMs = kRequestTimeoutMs;
  fetch.keepBody = false;
  fetch.quiet = true;
  // The frame number is kept so that even a transfer that finishes at once is not seen before the
  // next frame.
  requests_.push_back({web.get(url, fetch), result, clock.frameCount()});
  return result;
}

void Engine::deliverRequests() {
  for (size_t i = 0; i < requests_.size();) {
    Request& r = requests_[i];
    // A request made in frame 10 is delivered in frame 11 at the earliest.
    if (!r.transfer->done || clock.frameCount() <= r.frame) {
      ++i;
      continue;
    }
    *r.result = *r.transfer;
    if (!r.result->error && r.result->url.rfind("file://", 0) == 0) device.expansion.noteRead(r.result->url.substr(7));
    // The next request moves into slot i, so i is not advanced.
    requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void Engine::loadScene(int index) {
  if (index < 0 || static_cast<size_t>(index) >= buildScenes_.size()) {
    logError("load of scene with build index " + std::to_string(index) + " refused: the build holds " +
             std::to_string(buildScenes_.size()) + " scenes");
    return;
  }
  // The range is checked here because loadPendingScene indexes the list without checking again.
  pendingScene_ = index;
  pendingHeldLogged_ = false;
}

void Engine::loadPendingScene() {
  const BuildScene& b = buildScenes_[static_cast<size_t>(pendingScene_)];
  if (b.inExpansionFile && device.runningOnAndroid() && !device.expansion.mainRead()) {
    // The index stays pending, so the check is repeated every frame, but the wait is logged once
    // per loadScene call.
    if (!pendingHeldLogged_) logInfo("scene " + b.name + " waits for the main expansion file");
    pendingHeldLogged_ = true;
    return;
  }
  const int index = pendingScene_;
  // Cleared before opening, so a scene that fails to build is not retried each frame, and a
  // loadScene call made during the build is kept.
  pendingScene_ = -1;
  openScene(index);
}

void Engine::syncScreen() {
  const auto& p = device.profile;
  input.setScreenHeight(p.height);
  for (Camera* cam : scene_->cameras()) {
    cam->pixelWidth = p.width;
    cam->pixelHeight = p.height;
  }
}

void Engine::awakeNew() {
  // Index loop: an awake step may add behaviours.
  const auto& list = scene_->behaviours();
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (b->awoken || !b->object().activeInHierarchy()) continue;
    // Set before the step runs, so a failing awake is not repeated. Behaviours on inactive objects
    // stay unmarked and are looked at again next frame.
    b->awoken = true;
    guardedStep(b, "awake", [b] { b->awake(); });
  }
}

void Engine::frame() {
  g_current = this;
  // Done before any reference into the scene is taken, since opening a scene destroys the old
  // behaviour list.
  if (pendingScene_ >= 0) loadPendingScene();
  clock.beginFrame();
  syncScreen();
  input.sample(clock.time(), clock.deltaTime());
  device.location.update(clock.time());
  ui.process(input, device.profile.width, device.profile.height);

  awakeNew();
  const auto& list = scene_->behaviours();
  // The size is read on every turn because a start step may add behaviours; one not yet awoken
  // waits for a later awakeNew.
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (b->started || !b->awoken || !runs(b)) continue;
    b->started = true;
    guardedStep(b, "start", [b] { b->start(); });
  }
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (!b->started || !b->hasUpdate || !runs(b)) continue;
    guardedStep(b, "update", [b] { b->update(); });
  }

  if (opts_.settleLoopbackDownloads) {
    web.settleLoopback(10.0);
    device.expansion.settle();
  }
  web.poll();
  // Delivered before tasks resume, so a task polling its Download sees the outcome in this same
  // frame.
  if (!requests_.empty()) deliverRequests();
  tasks.resume(clock.time(), clock.frameCount());

  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (!b->started || !b->hasLateUpdate || !runs(b)) continue;
    guardedStep(b, "lateUpdate", [b] { b->lateUpdate(); });
  }
  runGuiPasses();
}

void Engine::runGuiPasses() {
  std::vector<GuiEvent>& events = guiEvents_;
  events.clear();
  GuiEvent layout{};
  layout.type = GuiEventType::Layout;
  // The input's y is flipped against the screen height: with height 1920, y 100 becomes 1820.
  layout.mousePosition = {input.mousePosition().x,
                          static_cast<float>(device.profile.height) - input.mousePosition().y};
  events.push_back(layout);
  for (const auto& e : input.guiEvents()) events.push_back(e);
  // Copied from the layout event, so both passes see the same mouse position. Two input events
  // make four passes in all.
  GuiEvent repaint = layout;
  repaint.type = GuiEventType::Repaint;
  events.push_back(repaint);

  const auto& list = scene_->behaviours();
  for (const auto& e : events) {
    gui.beginEvent(e);
    for (size_t i = 0; i < list.size(); ++i) {
      Behaviour* b = list[i];
      if (!b->started || !b->hasGui || !runs(b)) continue;
      // Names the behaviour whose onGui runs next, so it must be set before the step.
      gui.setOwner(b->object().name, b->typeName());
      guardedStep(b, "onGui", [b] { b->onGui(); });
    }
    gui.endEvent();
  }
}

}  // namespace engine
