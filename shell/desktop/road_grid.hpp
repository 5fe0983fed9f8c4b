// desktop/road_grid: the program's --road-grid run, the geopark's fine road grid computed in
// the program one cell per frame (in a window while it is shown, headless as fast as frames go).
#pragma once

#include <string>

#include "engine/runtime/engine.hpp"

namespace desktop {

// Starts the precompute on the built scene; false, with a log line, when it cannot run.
bool startRoadGrid(engine::Engine& eng, const std::string& folder);

// Headless: runs frames until the grid is done and saved, or `frames` frames when above 0
// (the file then holds the cells up to its last save). Prints the file's path; exit status.
int runRoadGridHeadless(engine::Engine& eng, int frames);

}  // namespace desktop
