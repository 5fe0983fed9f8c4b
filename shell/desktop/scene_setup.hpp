// desktop/scene_setup: the edition's scene for the program, or the built-in sample scene
// when this build has no edition scenes.
#pragma once

#include <string>

#include "engine/runtime/engine.hpp"

namespace desktop {

// Builds the scene into eng.newScene(); false (with error) when the edition cannot be built.
// The engine learns the build's scenes; fromStartScene starts in the start scene instead.
bool setupScene(engine::Engine& eng, const std::string& edition, std::string* error, bool fromStartScene = false);

}  // namespace desktop
