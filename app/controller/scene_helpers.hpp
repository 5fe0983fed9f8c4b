// controller/scene_helpers: small scene operations the start-up and the markers repeat.
#pragma once

#include <string>

namespace engine {
class Object;
class Scene;
}  // namespace engine

// Switches off every renderer on the object (mesh, sprite, line, 3D text).
void piilota(engine::Object* obj);
// Switches on the object's mesh renderers (a ball or a quad shown again).
void nayta(engine::Object* obj);
// Whether the object's mesh renderer draws it.
bool nakyvissa(const engine::Object* obj);
// Finds by exact name and hides it when it exists; returns the object or null.
engine::Object* etsiJaPiilota(engine::Scene& scene, const std::string& name);
