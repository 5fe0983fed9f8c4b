// The start step of the edition holder: the only part of it that needs the running engine.
#include <stdexcept>

#include "app/config/muuttujat.hpp"
#include "app/config/server_host.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene.hpp"

void Muuttujat::start() {
  engine::Engine* eng = engine();
  if (eng) {
    eng->device.location.start();
    if (eng->web.serverHost().empty()) eng->web.setServerHost(kOletusPalvelin);
  }
  engine::Scene& scene = *object().scene();
  engine::Object* root = scene.find("Vaarorinne");
  if (!root) throw std::runtime_error("Muuttujat: the scene has no map root \"Vaarorinne\"");
  selectEdition(root->tag);
  if (!asiakas) return;
  // The geopark's heading depends on how root and camera are placed in the scene now.
  engine::Object* camera = scene.find("Main Camera");
  float yRoot = root->eulerAngles().y;
  float yCam = camera ? camera->eulerAngles().y : 0.0f;
  fillEditionBlock(scene.find("Vaarorinne"), yRoot, yCam);
}
