/*
 * Registers the device screen's values with the inspector as static "Screen" fields. The registry
 * receives callbacks rather than values, and each one fetches the current engine and reads its
 * device profile at that moment, giving null when there is no engine.
 */
#include "engine/runtime/screen_fields.hpp"

#include "engine/inspect/inspector.hpp"
#include "engine/runtime/engine.hpp"

namespace engine {

namespace {

template <class F>
void screenField(const char* field, F read) {
  // The callback outlives this call, so it captures read by value; a reference would dangle.
  inspect::Registry::instance().addStatic("Screen", field, {[read]() -> inspect::Json {
                                                              Engine* e = Engine::current();
                                                              if (!e) return nullptr;
                                                              return read(e->device.profile);
                                                            },
                                                            {}});
}

}  // namespace

void registerScreenFields() {
  // Set on the first call and kept for the life of the process, so repeated calls return before
  // touching the registry.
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
}

}  // namespace engine
