// render/normal_map: surface normals of a height grid at its full resolution, as an image.
//
// Distant tiles are drawn with coarse geometry; lighting them from this map instead of their
// own vertices keeps every ridge and cut of the full grid visible at any level of detail.
#pragma once

#include "engine/scene/mesh.hpp"
#include "shell/render/image.hpp"
#include "shell/render/terrain_chunks.hpp"

namespace shell::render {

// One texel per grid vertex, column i at x = i, row j at y = j; the local normal (x, y, z)
// packed as rgb = n * 0.5 + 0.5. Empty when the grid is not regular.
Image buildNormalMap(const engine::Mesh& mesh, const GridInfo& grid);

// The normal a texel holds.
engine::Vec3 unpackNormal(const Image& map, int i, int j);

}  // namespace shell::render
