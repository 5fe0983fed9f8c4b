// runtime/runtime_fields: what the inspector shows of the engine itself, read from the engine
// running now. The device screen: "Screen.width", "Screen.height", "Screen.orientation",
// "Screen.safeArea" ([x, y, w, h], y up), "Screen.dpi". The scenes of the build:
// "Scenes.buildIndex" (of the scene shown; null when it is not from the build list),
// "Scenes.name", "Scenes.loads" (scenes opened so far) and "Scenes.pending" (the build index
// a load request waits with, or null). Registered once, by the first engine.
#pragma once

namespace engine {

void registerRuntimeFields();

}  // namespace engine
