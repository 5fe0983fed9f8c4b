/*
 * Starts the fine road grid computation on an engine and, without a window, drives frames until it
 * is finished. startRoadGrid must come first, since it stores the shared state that
 * runRoadGridHeadless polls between frames. In a build without the edition scenes both functions
 * only report failure.
 */
#include "shell/desktop/road_grid.hpp"

#include <cstdio>
#include <memory>

#include "engine/core/log.hpp"

#if MAASTO_HAVE_EDITION_SCENE
#include "app/places/road_precompute.hpp"
#endif

namespace desktop {

#if MAASTO_HAVE_EDITION_SCENE
namespace {
// Null until startRoadGrid succeeds. Holding it here also keeps the state alive between the two
// calls.
std::shared_ptr<tiet::Pienruudutus> gRuudutus;
}

bool startRoadGrid(engine::Engine& eng, const std::string& folder) {
  gRuudutus = tiet::aloitaPienruudutus(eng, folder);
  return gRuudutus != nullptr;
}

int runRoadGridHeadless(engine::Engine& eng, int frames) {
  if (!gRuudutus) return 1;
  // With frames at 0 or below only the finished flag ends the loop. With 500 it stops after 500
  // frames at the latest.
  for (long i = 0; !gRuudutus->valmis && (frames <= 0 || i < frames); ++i) eng.frame();
  const tiet::Pienruudutus& r = *gRuudutus;
  // Stopping early still succeeds if at least one save was made. With no save there is no file to
  // name, so the status is 1.
  if (r.tallennuksia == 0) {
    std::fprintf(stderr, "maasto: --road-grid: no fine grid was saved (%ld of %ld cells computed)\n", r.laskettu,
                 r.kaikki);
    return 1;
  }
  std::printf("%s\n", (r.kansio / "tieruudut.txt").string().c_str());
  return 0;
}
#else
bool startRoadGrid(engine::Engine&, const std::string&) {
  engine::logError("maasto: this build has no edition scenes, so no road grid");
  return false;
}
int runRoadGridHeadless(engine::Engine&, int) { return 1; }
#endif

}  // namespace desktop
