// tools/terrain/village: the houses, streets and parking of a ski resort's village at the
// foot of its lifts.
//
// A main street runs across the slope through the village's centre with side streets off it;
// houses stand along them, ridges parallel to the street, the big ones near the lifts; the
// parking area lies beside the main street. Nothing is built on a piste or under a lift.
// Pure and deterministic.
#pragma once

#include <vector>

#include "tools/terrain/landcover.hpp"

namespace terrain {

struct VillagePlan {
  std::vector<Feature> streets;  // the main street first
  std::vector<Building> buildings;
  std::vector<Lot> parking;
};

// `uphill`: toward the lifts (unit); `radius`: how far the village reaches from its centre.
VillagePlan planVillage(P2 centre, P2 uphill, double radius, const std::vector<Piste>& pistes,
                        const std::vector<Lift>& lifts);

}  // namespace terrain
