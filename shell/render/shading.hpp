// render/shading: how a mesh is coloured, chosen from its material, and the terrain palette.
//
// A terrain gets height and slope colours (water in low flat hollows, forest, rock on steep
// slopes, snow on the tops) tinted by its material colour; water meshes are flat water;
// everything else is lit in its material colour, or its main texture where it has one.
#pragma once

#include <string>

#include "engine/math/vec.hpp"
#include "engine/scene/components.hpp"

namespace shell::render {

enum class Shading { Terrain, Water, Flat, Textured };

// Terrain palette and thresholds; heights are shares of the mesh's own height range.
struct TerrainLook {
  engine::Color water{0.30f, 0.50f, 0.68f};
  engine::Color forest{0.26f, 0.42f, 0.22f};
  engine::Color meadow{0.48f, 0.56f, 0.33f};
  engine::Color rock{0.50f, 0.47f, 0.43f};
  engine::Color snow{0.95f, 0.96f, 0.98f};
  float waterHeight = 0.015f;   // share of the height range above the lowest point
  float waterMaxSlopeDeg = 2.5f;
  float rockSlopeDeg = 38;
  float snowHeight = 0.82f;     // share of the height range
};

inline constexpr int kTerrainMinTriangles = 2048;  // smaller untagged meshes are props

// Material names are matched case-insensitively: "water"/"vesi"/"lake"/"jarvi" are water,
// "terrain"/"maasto" are terrain; an unnamed large mesh is taken for terrain.
Shading shadingFor(const engine::Material& material, size_t triangleCount, bool hasUvs, bool hasTexture);

}  // namespace shell::render
