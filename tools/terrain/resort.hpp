// tools/terrain/resort: where a ski resort's lifts, pistes and village lie on its fell.
//
// One plan serves the ground painter and the sample maker's status records, so every slope
// and lift of the records stands on its painted piste or lift. The village lies at the foot
// on the side the start view faces; lifts fan out from it to the top; pistes run from near
// the lifts' tops down the fall line to their bottoms. Pure and deterministic.
#pragma once

#include <vector>

#include "tools/terrain/landcover.hpp"

namespace terrain {

struct Resort {
  P2 summit;
  P2 village;  // centre of the village at the foot
  std::vector<Lift> lifts;
  std::vector<Piste> pistes;  // difficulty by steepness: the gentlest green, the steepest black
};

Resort planResort(const Ground& g, P2 towardViewer, int lifts, int pistes);

// The point a share t (0..1) of the way along a path's length.
P2 alongPath(const std::vector<P2>& path, double t);
double distanceToPath(P2 p, const std::vector<P2>& path);

// The Finnish word a slope's name starts with for a difficulty ("Musta", "Punainen", ...).
const char* difficultyWord(Difficulty d);

}  // namespace terrain
