#include "shell/desktop/scene_setup.hpp"

#include "engine/core/log.hpp"
#include "shell/render/sample_scene.hpp"

#if MAASTO_HAVE_EDITION_SCENE
#include "app/core/edition_scene.hpp"
#endif

namespace desktop {

bool setupScene(engine::Engine& eng, const std::string& edition, std::string* error) {
  engine::Scene& scene = eng.newScene();
#if MAASTO_HAVE_EDITION_SCENE
  if (edition != "sample") return buildEditionScene(scene, edition, error);
#else
  if (edition != "sample") engine::logWarning("maasto: this build has no edition scenes; showing the sample scene");
#endif
  (void)error;
  shell::render::SampleSceneOptions o;
  o.gridVertices = 513;
  o.screenWidth = eng.device.profile.width;
  o.screenHeight = eng.device.profile.height;
  shell::render::buildSampleScene(scene, o);
  return true;
}

}  // namespace desktop
