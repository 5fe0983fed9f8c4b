/*
 * Looks up, hides, shows and tests scene objects by flipping the enabled flag of their renderers;
 * null objects are accepted throughout, so optional scene objects need no check by the caller.
 */
#include "app/controller/scene_helpers.hpp"

#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"

void piilota(engine::Object* obj) {
  if (!obj) return;
  for (auto& c : obj->components()) {
    if (auto* r = dynamic_cast<engine::MeshRenderer*>(c.get())) r->enabled = false;
    if (auto* r = dynamic_cast<engine::SpriteRenderer*>(c.get())) r->enabled = false;
    if (auto* r = dynamic_cast<engine::LineRenderer*>(c.get())) r->enabled = false;
    if (auto* r = dynamic_cast<engine::TextMesh*>(c.get())) r->enabled = false;
  }
}

// Not a full inverse of piilota: sprites, lines and 3D texts hidden there stay off.
void nayta(engine::Object* obj) {
  if (!obj) return;
  for (auto& c : obj->components())
    if (auto* r = dynamic_cast<engine::MeshRenderer*>(c.get())) r->enabled = true;
}

// Null, or an object without a mesh renderer, counts as not visible.
bool nakyvissa(const engine::Object* obj) {
  const engine::MeshRenderer* r = obj ? obj->get<engine::MeshRenderer>() : nullptr;
  return r && r->enabled;
}

engine::Object* etsiJaPiilota(engine::Scene& scene, const std::string& name) {
  engine::Object* o = scene.find(name);
  piilota(o);
  return o;
}
