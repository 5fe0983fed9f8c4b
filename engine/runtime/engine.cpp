#include "engine/runtime/engine.hpp"

#include <vector>

#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/screen_fields.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/components.hpp"

namespace engine {
namespace {

thread_local Engine* g_current = nullptr;

std::vector<std::function<void()>>& resetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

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
  g_current = this;
  registerScreenFields();
  newScene();
}

Engine::~Engine() {
  tasks.clear();
  scene_.reset();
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
  return *scene_;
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
    b->awoken = true;
    guardedStep(b, "awake", [b] { b->awake(); });
  }
}

void Engine::frame() {
  g_current = this;
  clock.beginFrame();
  syncScreen();
  input.sample(clock.time(), clock.deltaTime());
  device.location.update(clock.time());
  ui.process(input, device.profile.width, device.profile.height);

  awakeNew();
  const auto& list = scene_->behaviours();
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (b->started || !b->awoken || !runs(b)) continue;
    b->started = true;
    guardedStep(b, "start", [b] { b->start(); });
  }
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (!b->started || !runs(b)) continue;
    guardedStep(b, "update", [b] { b->update(); });
  }

  if (opts_.settleLoopbackDownloads) web.settleLoopback(10.0);
  web.poll();
  tasks.resume(clock.time(), clock.frameCount());

  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (!b->started || !runs(b)) continue;
    guardedStep(b, "lateUpdate", [b] { b->lateUpdate(); });
  }
  runGuiPasses();
}

void Engine::runGuiPasses() {
  std::vector<GuiEvent>& events = guiEvents_;
  events.clear();
  GuiEvent layout{};
  layout.type = GuiEventType::Layout;
  layout.mousePosition = {input.mousePosition().x,
                          static_cast<float>(device.profile.height) - input.mousePosition().y};
  events.push_back(layout);
  for (const auto& e : input.guiEvents()) events.push_back(e);
  GuiEvent repaint = layout;
  repaint.type = GuiEventType::Repaint;
  events.push_back(repaint);

  const auto& list = scene_->behaviours();
  for (const auto& e : events) {
    gui.beginEvent(e);
    for (size_t i = 0; i < list.size(); ++i) {
      Behaviour* b = list[i];
      if (!b->started || !runs(b)) continue;
      gui.setOwner(b->object().name, b->typeName());
      guardedStep(b, "onGui", [b] { b->onGui(); });
    }
    gui.endEvent();
  }
}

}  // namespace engine
