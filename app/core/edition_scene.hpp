// core/edition_scene: the map scene of an edition, by its key.
//
// The four edition keys load content/scenes/<key>.json; any other text gets a minimal scene
// whose map root carries that text as its tag (so it selects no edition), with the camera,
// the pivot and the objects the start-up looks for.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"

bool buildEditionScene(engine::Scene& scene, const std::string& tag, std::string* error);

// The empty start scene a device starts in (content/scenes/Alku.json).
bool buildStartScene(engine::Scene& scene, std::string* error);

// The scenes of the build by build index: 0 the start scene, 1 the edition's map scene,
// which a device with expansion files keeps inside the main one.
std::vector<engine::BuildScene> editionBuildScenes(const std::string& tag);
