// Terrain tiles: every level of a tile covers the same ground, coarser levels
// cost fewer triangles, every edge is closed at every level (skirts where a
// neighbour tile meets, walls down to a common base on the rim), and no
// triangle is lost.
#include "shell/render/terrain_chunks.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "shell/render/sample_scene.hpp"

using namespace shell::render;
using engine::Vec3;

namespace {

// Ground area of a triangle list seen from above, skirts (vertical)
// contributing nothing.
double planArea(const Chunk& c, const ChunkLod& lod) {
  double a = 0;
  for (size_t t = 0; t + 2 < lod.indices.size(); t += 3) {
    const ChunkVertex &p = c.vertices[lod.indices[t]], &q = c.vertices[lod.indices[t + 1]],
                      &r = c.vertices[lod.indices[t + 2]];
    a += std::fabs((q.px - p.px) * (r.pz - p.pz) - (r.px - p.px) * (q.pz - p.pz)) / 2;
  }
  return a;
}

TEST(TerrainChunks, GridDetection) {
  auto grid = sampleTerrainMesh(9, 80);
  GridInfo g = detectGrid(*grid);
  EXPECT_TRUE(g.regular);
  EXPECT_EQ(g.columns, 9);
  EXPECT_EQ(g.rows, 9);
  EXPECT_FLOAT_EQ(g.spacing, 10);

  auto holed = sampleTerrainMesh(9, 80);
  holed->indices.resize(holed->indices.size() - 3);  // a missing triangle: not a full grid
  EXPECT_FALSE(detectGrid(*holed).regular);

  auto bent = sampleTerrainMesh(9, 80);
  bent->vertices[40].x += 3;  // one vertex off its grid line
  EXPECT_FALSE(detectGrid(*bent).regular);
}

TEST(TerrainChunks, EveryLevelCoversTheTileAndCoarsensByFour) {
  auto mesh = sampleTerrainMesh(129, 1280);  // 128 x 128 quads of 10 units: 2 x 2 tiles
  auto chunks = buildChunks(*mesh, 64);
  ASSERT_EQ(chunks.size(), 4u);
  for (const Chunk& c : chunks) {
    ASSERT_GE(c.lods.size(), 3u);
    EXPECT_FLOAT_EQ(c.spacing, 10);
    for (size_t l = 0; l < c.lods.size(); ++l) {
      SCOPED_TRACE(l);
      EXPECT_NEAR(planArea(c, c.lods[l]), 640.0 * 640.0, 1.0);
      EXPECT_FLOAT_EQ(c.lods[l].step, static_cast<float>(1 << l));
      if (l > 0) {
        EXPECT_LT(c.lods[l].indices.size() * 3, c.lods[l - 1].indices.size() + 1);
      }
    }
    // Full detail too closes its four edges, so a neighbour at another level
    // leaves no crack.
    EXPECT_EQ(c.lods[0].indices.size(), (64u * 64u + 4u * 64u) * 6u);
  }
}

TEST(TerrainChunks, SkirtsCoverCoarseEdgesAndWallsReachOneBase) {
  auto mesh = sampleTerrainMesh(129, 1280);
  float lowest = 1e30f;
  for (const Vec3& p : mesh->vertices) lowest = std::min(lowest, p.y);
  auto chunks = buildChunks(*mesh, 64);
  float base = 1e30f;
  for (const Chunk& c : chunks) {
    for (const ChunkLod& lod : c.lods) {
      size_t steps = 64 / static_cast<size_t>(lod.step);
      EXPECT_EQ(lod.indices.size() / 6, steps * steps + 4 * steps);
    }
    for (const ChunkVertex& v : c.vertices) {
      if (v.drop <= 0) continue;
      EXPECT_NEAR(v.py + v.drop, v.height, 1e-3f);
      if (v.ny == 0) {
        // Walls stand on the rim, all on one base below the lowest point: the model's edge is closed.
        EXPECT_TRUE(std::fabs(std::fabs(v.px) - 640) < 1e-3f || std::fabs(std::fabs(v.pz) - 640) < 1e-3f);
        if (base > 1e29f) base = v.py;
        EXPECT_NEAR(v.py, base, 1e-3f);
        EXPECT_LT(v.py, lowest);
      }
    }
    // A skirt reaches below the deepest dip of every coarser edge: no crack
    // toward a finer neighbour.
    for (size_t l = 1; l < c.lods.size(); ++l) {
      float step = c.lods[l].step * 10;
      for (const ChunkVertex& v : c.vertices) {
        if (v.drop > 0) continue;
        bool edgeX = std::fabs(v.px) < 1e-3f, edgeZ = std::fabs(v.pz) < 1e-3f;  // the tiles' shared edges
        if (!edgeX && !edgeZ) continue;
        float along = edgeX ? v.pz : v.px;
        float a = std::floor(along / step) * step, b = a + step;
        auto h = [&](float t) { return edgeX ? sampleHeight(v.px, t, 1280) : sampleHeight(t, v.pz, 1280); };
        float coarse = h(a) + (h(b) - h(a)) * (along - a) / step;
        float minDrop = 1e30f;
        for (const ChunkVertex& w : c.vertices)
          if (w.drop > 0 && std::fabs(w.px - v.px) < 1e-3f && std::fabs(w.pz - v.pz) < 1e-3f)
            minDrop = std::min(minDrop, w.drop);
        if (minDrop < 1e29f) {
          EXPECT_GE(minDrop + 0.05f, std::fabs(coarse - v.height));
        }
      }
    }
  }
}

TEST(TerrainChunks, IrregularMeshKeepsEveryTriangleAtFullDetail) {
  auto mesh = sampleTerrainMesh(200, 1000);
  mesh->vertices[5].x += 1;  // no longer a grid
  auto chunks = buildChunks(*mesh, 64);
  size_t tris = 0;
  for (const Chunk& c : chunks) {
    EXPECT_EQ(c.lods.size(), 1u);
    tris += c.lods[0].indices.size() / 3;
  }
  EXPECT_EQ(tris, mesh->triangleCount());
  EXPECT_GT(chunks.size(), 1u);
}

TEST(TerrainChunks, LevelChoice) {
  struct Case {
    float quadPx, minPx;
    int levels, expected;
  } cases[] = {{20, 10, 5, 0}, {10, 10, 5, 0}, {9, 10, 5, 1}, {3, 10, 5, 2}, {0.1f, 10, 5, 4}, {0.1f, 10, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(chooseLod(c.quadPx, c.minPx, c.levels), c.expected) << c.quadPx;
}

}  // namespace
