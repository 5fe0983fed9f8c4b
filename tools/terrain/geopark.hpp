// tools/terrain/geopark: the geopark's overview ground and what the painter lays on it, shared
// with the generators of its sample places and roads so that all of them see the same water.
//
// Roads and villages are not part of the place here: they come from the packaged tables
// (geopark_tables), which the generators write.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/terrain/landcover.hpp"

namespace terrain {

// The model rectangle and height of content/terrain/geopark.r16 (as its scene has them).
inline constexpr int kGeoparkSamples = 513;
inline constexpr double kGeoparkCx = -3, kGeoparkCz = 4, kGeoparkHx = 2399, kGeoparkHz = 2102;
inline constexpr double kGeoparkHeight = 150 / 3.0666666;  // model units of the whole height range

// Throws std::runtime_error when the heightmap cannot be read.
Ground readGeoparkGround(const std::filesystem::path& contentDir);

// The eskers' crests where the heightmap raises them (the height function lays them out
// north-west to south-east, swinging either side), in pieces where the ridge stands clear of
// the ground beside it.
std::vector<std::vector<P2>> eskerCrests(const Ground& g);

// Water level, eskers and rivers of the geopark's summer painting.
Place geoparkPlace(const Ground& g);

}  // namespace terrain
