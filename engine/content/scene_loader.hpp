// content/scene_loader: builds a scene from a JSON scene file (format in FORMAT.md).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/scene.hpp"

namespace engine {

struct LoadResult {
  bool ok = false;
  std::string error;  // file, object and what is wrong
};

LoadResult loadScene(Scene& scene, const std::string& path);
LoadResult loadSceneFromJson(Scene& scene, const nlohmann::json& doc, const std::string& baseDir);

}  // namespace engine
