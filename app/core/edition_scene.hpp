// core/edition_scene: the map scene of an edition, by its key.
//
// The four edition keys load content/scenes/<key>.json; any other text gets a minimal scene
// whose map root carries that text as its tag (so it selects no edition), with the camera,
// the pivot and the objects the start-up looks for.
#pragma once

#include <string>

namespace engine {
class Scene;
}

bool buildEditionScene(engine::Scene& scene, const std::string& tag, std::string* error);
