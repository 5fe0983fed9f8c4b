/*
 * Small scripts that act on their own object: two run every frame and write to the debug log, two
 * look up another object by name once and keep the pointer.
 */
#include "app/startup/minor.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

void hiiripainallus::update() {
  engine::Engine* e = engine();
  if (!e || !e->input.getMouseButtonDown(0)) return;
  engine::Camera* cam = e->scene().mainCamera();
  if (!cam) return;
  engine::RaycastHit hit;
  // The hit must be this very object; a ray that reports another one logs nothing.
  if (engine::physics::raycast(e->scene(), cam->screenPointToRay(e->input.mousePosition()), hit) &&
      hit.object == &object())
    engine::logDebug("Hiirenpainallus!");
}

void testaamassa::update() {
  ++kokeilumuuttuja;
  engine::logDebug(std::to_string(kokeilumuuttuja));
}

void polygonOsuma::start() { teksties = object().scene()->find("Tekstinesittely"); }

void katsokohti::awake() {
  // With an empty name no search is made and target stays null.
  if (!targetNimi.empty()) target = object().scene()->find(targetNimi);
}
