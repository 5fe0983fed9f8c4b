// tools/terrain/resort: where a ski resort's lifts, pistes and village lie on its fell.
//
// One plan serves the ground painter and the sample maker's status records, so every slope
// and lift of the records stands on its painted piste or lift. The village lies at the foot
// on the side the start view faces. Top stations stand spread along the ridge, bottom
// stations across the foot and at the foot of the flanks; the main lifts climb from the
// base, flank lifts from where side runs end, short beginner lifts by the village. Pistes
// leave the top stations, split as they head for different bottoms, join where they meet,
// follow the fall line, broaden on the open fell and run out into the base area.
// Pure and deterministic.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/terrain/landcover.hpp"

namespace terrain {

// Above this share of the height range the fell is open: pistes broaden there.
inline constexpr double kSkiTreeLine = 0.62;

struct Resort {
  P2 summit;
  P2 village;  // centre of the village at the foot
  std::vector<Lift> lifts;
  std::vector<Piste> pistes;  // difficulty by steepness: the gentlest green, the steepest black
  std::vector<Site> bases;    // the groomed base areas round the bottom stations at the foot
  std::vector<Site> lakes;    // frozen lakes on the flattest lowland in sight, clear of the runs
};

Resort planResort(const Ground& g, P2 towardViewer, int lifts, int pistes);

// Where a slope's marker stands on piste k: part way down, on k alone rather than where it
// runs together with another piste.
P2 slopeMarker(const Resort& r, size_t k);

// The point a share t (0..1) of the way along a path's length.
P2 alongPath(const std::vector<P2>& path, double t);
double distanceToPath(P2 p, const std::vector<P2>& path);

// The Finnish word a slope's name starts with for a difficulty ("Musta", "Punainen", ...).
const char* difficultyWord(Difficulty d);

}  // namespace terrain
