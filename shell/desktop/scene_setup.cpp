/*
 * Fills the engine with either an edition's scene or the sample scene. With edition scenes built
 * in, the engine first gets the edition's scene list, then opens scene 0 from it or has the scene
 * built directly. In a build without them, any other edition logs a warning and falls back to the
 * sample.
 */
#include "shell/desktop/scene_setup.hpp"

#include "engine/core/log.hpp"
#include "shell/render/sample_scene.hpp"

#if MAASTO_HAVE_EDITION_SCENE
#include "app/core/edition_scene.hpp"
#endif

namespace desktop {

bool setupScene(engine::Engine& eng, const std::string& edition, std::string* error, bool fromStartScene) {
#if MAASTO_HAVE_EDITION_SCENE
  if (edition != "sample") {
    // Must come before openScene, which picks by index from this list.
    eng.setBuildScenes(editionBuildScenes(edition));
    if (fromStartScene) return eng.openScene(0, error);
  }
#endif
  engine::Scene& scene = eng.newScene();
#if MAASTO_HAVE_EDITION_SCENE
  if (edition != "sample") return buildEditionScene(scene, edition, error);
#else
  (void)fromStartScene;
  if (edition != "sample") engine::logWarning("maasto: this build has no edition scenes; showing the sample scene");
#endif
  (void)error;
  shell::render::SampleSceneOptions o;
  o.gridVertices = 513;
  // Taken from the device profile, so the profile must be set on the engine before this call.
  o.screenWidth = eng.device.profile.width;
  o.screenHeight = eng.device.profile.height;
  shell::render::buildSampleScene(scene, o);
  return true;
}

}  // namespace desktop
