/*
 * Gives the inspector live values under "Screen" and "Scenes" by registering a callback for each
 * field. A callback looks up the current engine when it is read, so no Engine pointer is kept
 * here, and a read while no engine is current yields null. screenField goes through engineField,
 * which keeps that null check in one place.
 */
#include "engine/runtime/runtime_fields.hpp"

#include "engine/inspect/inspector.hpp"
#include "engine/runtime/engine.hpp"

namespace engine {

namespace {

template <class F>
void engineField(const char* cls, const char* field, F read) {
  inspect::Registry::instance().addStatic(cls, field, {[read]() -> inspect::Json {
                                                         Engine* e = Engine::current();
                                                         if (!e) return nullptr;
                                                         return read(*e);
                                                       },
                                                       {}});
}

template <class F>
void screenField(const char* field, F read) {
  engineField("Screen", field, [read](Engine& e) { return read(e.device.profile); });
}

// A negative index stands for no scene and becomes null; 0 stays 0, since it is a valid place in
// the build list.
inspect::Json indexOrNull(int i) { return i < 0 ? inspect::Json(nullptr) : inspect::Json(i); }

}  // namespace

void registerRuntimeFields() {
  // The flag belongs to the process, not to an engine: a later engine's call adds nothing, and the
  // callbacks find that engine through Engine::current().
  static bool done = false;
  if (done) return;
  done = true;
  screenField("width", [](const DeviceProfile& p) { return inspect::Json(p.width); });
  screenField("height", [](const DeviceProfile& p) { return inspect::Json(p.height); });
  screenField("dpi", [](const DeviceProfile& p) { return inspect::Json(p.dpi); });
  screenField("orientation", [](const DeviceProfile& p) { return inspect::Json(orientationLabel(p.orientation)); });
  screenField("safeArea", [](const DeviceProfile& p) {
    Rect s = p.safeAreaOrScreen();
    return inspect::Json::array({s.x, s.y, s.width, s.height});
  });
  engineField("Scenes", "buildIndex", [](Engine& e) { return indexOrNull(e.sceneIndex()); });
  engineField("Scenes", "name", [](Engine& e) {
    // Checked before use, because -1 cast to size_t would index far past the list.
    const int i = e.sceneIndex();
    return i < 0 ? inspect::Json(nullptr) : inspect::Json(e.buildScenes()[static_cast<size_t>(i)].name);
  });
  engineField("Scenes", "loads", [](Engine& e) { return inspect::Json(e.scenesLoaded()); });
  engineField("Scenes", "pending", [](Engine& e) { return indexOrNull(e.pendingScene()); });
}

}  // namespace engine
