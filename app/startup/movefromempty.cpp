/*
 * Sets apuscene before asking for the scene, so repeated GUI passes cannot request it twice.
 */
#include "app/startup/movefromempty.hpp"

#include "engine/runtime/engine.hpp"

void Movefromempty::onGui() {
  if (apuscene == 1) return;
  apuscene = 1;
  if (engine::Engine* e = engine()) e->loadScene(1);
}
