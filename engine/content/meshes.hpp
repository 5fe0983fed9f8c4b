// content/meshes: meshes that scene files describe: heightmap grids and primitives.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/mesh.hpp"

namespace engine::content {

struct HeightmapGrid {
  std::string file;                        // raw little-endian uint16, row-major
  int columns = 0, rows = 0;               // samples along x and z
  float sizeX = 1, sizeZ = 1;              // extent of the whole grid in local units
  float minY = 0, maxY = 1;                // height of sample values 0 and 65535
  std::array<int, 4> region{-1, -1, -1, -1};  // x0, z0, x1, z1 inclusive; -1 = whole grid
  float centerX = 0, centerZ = 0;          // local x, z of the grid centre
};

// Heights as read from the file; throws ContentError on a missing or short file.
std::vector<uint16_t> readHeightmap(const std::string& path, int columns, int rows);

// A grid mesh over the samples (or a sub-block), vertices near the origin. It brings no
// normals: only drawing needs them, and the renderer works them out from the grid.
std::shared_ptr<Mesh> buildHeightmapMesh(const HeightmapGrid& desc, const std::vector<uint16_t>& samples);

// The region of desc as a block of whole, the mesh of the same grid without a region: the
// same vertices and triangles as buildHeightmapMesh would make for it, in the same order,
// stored once. Null when the region does not span whole rows (its vertices are then no run
// of the grid's).
std::shared_ptr<Mesh> heightmapBlock(const HeightmapGrid& desc, std::shared_ptr<const Mesh> whole);

// "quad" (1x1 in x-y facing -z), "plane" (10x10 in x-z), "cube" (unit), "sphere" (radius 0.5).
std::shared_ptr<Mesh> buildPrimitive(const std::string& kind);

}  // namespace engine::content
