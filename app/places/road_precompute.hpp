// places/road_precompute: the fine road grid computed inside the program (pienruudutus).
//
// Once the road tables are loaded, every fine cell in turn, row by row from the smallest n,
// becomes the precompute cell of the road lookup: the frame step drops the cell's centre onto
// the shown terrain, runs the geometric search there and writes the road it finds, so one
// cell is done per frame. Every 120 s of engine time all cells go to "tieruudut.txt" in the
// folder given, so an interrupted run keeps its cells up to its last save; the last cell is
// followed by one more save. The program stays in the precompute mode afterwards. The road
// tool's batch mode walks the same cells with the same search and writes the same file.
#pragma once

#include <filesystem>
#include <memory>

#include "app/places/places_feel.hpp"

namespace engine {
class Engine;
}

namespace tiet {

// What a running precompute has done, for its driver and tests.
struct Pienruudutus {
  std::filesystem::path kansio;
  long kaikki = 0;        // cells of the grid
  long laskettu = 0;      // cells done
  long tallennettu = 0;   // cells done at the last save (the file holds -1 after them)
  int tallennuksia = 0;
  bool valmis = false;    // ended: every cell done and saved, or the tables were never loaded
};

// Starts the task on the controller of the scene's "Vaarorinne"; it waits for the tables and
// saves every `tallennusvali` seconds of engine time. Null, with a log line, when the scene
// has no controller.
std::shared_ptr<Pienruudutus> aloitaPienruudutus(engine::Engine& e, std::filesystem::path kansio,
                                                 double tallennusvali = paikat::feel::kRuudutusTallennus);

}  // namespace tiet
