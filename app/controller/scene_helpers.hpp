// controller/scene_helpers: small scene operations the start-up repeats.
#pragma once

#include <string>

namespace engine {
class Object;
class Scene;
}  // namespace engine

// Switches off every renderer on the object (mesh, sprite, line, 3D text).
void piilota(engine::Object* obj);
// Finds by exact name and hides it when it exists; returns the object or null.
engine::Object* etsiJaPiilota(engine::Scene& scene, const std::string& name);
