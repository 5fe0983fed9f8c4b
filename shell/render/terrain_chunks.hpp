// render/terrain_chunks: splits a large mesh into tiles for drawing, with coarser index
// lists for distant tiles.
//
// Software GL is bound by vertices, so a terrain is cut into tiles of about 64x64 quads that
// are culled and drawn at a level of detail chosen by their projected size. When the mesh is
// a regular height grid (row-major vertices, full triangulation) each tile gets levels that
// skip every 2nd, 4th, ... grid line, with skirts hanging from the tile edges at every level
// to close the cracks between neighbours drawn at different levels, and walls from the
// grid's outer rim down to a common base, so the terrain stands as a solid model. Any other
// mesh is split by triangle position and drawn at full detail. Colliders keep the full mesh;
// this is drawing only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/scene/mesh.hpp"

namespace shell::render {

inline constexpr int kChunkQuads = 64;   // grid quads per tile side
inline constexpr int kMaxLodLevels = 5;  // steps 1, 2, 4, 8, 16 grid lines
inline constexpr float kWallBaseShare = 0.12f;  // wall height below the lowest point, share of the relief

// A regular grid: vertex (i, j) at index j * columns + i, x growing with i, z with j.
struct GridInfo {
  bool regular = false;
  int columns = 0, rows = 0;  // vertices per row / number of rows
  float spacing = 0;          // larger of the x and z steps, local units
};

GridInfo detectGrid(const engine::Mesh& mesh);

struct ChunkVertex {
  float px, py, pz;
  float nx, ny, nz;
  float height;  // local height of the surface (skirt vertices keep their edge's height)
  float u, v;
  float drop;    // how far a skirt or wall vertex lies below its edge; 0 on the surface
};

struct ChunkLod {
  std::vector<uint32_t> indices;  // into the chunk's vertices
  float step = 1;                 // grid lines skipped (1 = full detail)
};

struct Chunk {
  std::vector<ChunkVertex> vertices;
  std::vector<ChunkLod> lods;  // finest first; at least one
  engine::Vec3 boundsMin, boundsMax;  // local
  float spacing = 0;                  // local size of one quad at the finest level
};

// Tiles of the mesh (normals are computed when the mesh has none); walls close the rim of a
// grid only when asked (small grids are props, not terrain). forEachChunk hands each tile
// over as soon as it is made, so an upload holds one tile's copy at a time, not the mesh's.
using ChunkSink = std::function<void(Chunk&&)>;
void forEachChunk(const engine::Mesh& mesh, int chunkQuads, bool walls, const ChunkSink& emit);
std::vector<Chunk> buildChunks(const engine::Mesh& mesh, int chunkQuads = kChunkQuads, bool walls = true);

// The level to draw: the finest whose quads project to at least minQuadPx pixels (finer
// quads cost vertices without showing more), given quadPx, the projected size of one quad
// at full detail.
int chooseLod(float quadPx, float minQuadPx, int levelCount);

}  // namespace shell::render
