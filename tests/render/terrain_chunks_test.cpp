// Terrain tiles: every level of a tile covers the same ground, coarser levels
// cost fewer triangles, every edge is closed at every level (skirts where a
// neighbour tile meets, walls down to a common base on the rim), and no
// triangle is lost.
#include "shell/render/terrain_chunks.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/content/meshes.hpp"
#include "shell/render/hillshade.hpp"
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

bool sameChunks(const std::vector<Chunk>& a, const std::vector<Chunk>& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    const Chunk &x = a[k], &y = b[k];
    if (x.vertices.size() != y.vertices.size() || x.lods.size() != y.lods.size() || x.spacing != y.spacing ||
        std::memcmp(&x.boundsMin, &y.boundsMin, sizeof(Vec3)) || std::memcmp(&x.boundsMax, &y.boundsMax, sizeof(Vec3)) ||
        std::memcmp(x.vertices.data(), y.vertices.data(), x.vertices.size() * sizeof(ChunkVertex)))
      return false;
    for (size_t l = 0; l < x.lods.size(); ++l)
      if (x.lods[l].indices != y.lods[l].indices || x.lods[l].step != y.lods[l].step) return false;
  }
  return true;
}

// A part of a terrain stored as a block of the whole grid's arrays draws to the bit as the
// same part built alone, which in turn draws as it did with the normals meshes used to
// carry: tiles, walls, skirts, normals and the baked light all match.
TEST(TerrainChunks, BlockOfAGridDrawsAsThePartBuiltAlone) {
  engine::content::HeightmapGrid full;
  full.columns = 41;
  full.rows = 33;
  full.sizeX = 400;
  full.sizeZ = 320;
  full.maxY = 90;
  full.centerX = -7;
  std::vector<uint16_t> h(static_cast<size_t>(full.columns) * full.rows);
  for (int j = 0; j < full.rows; ++j)
    for (int i = 0; i < full.columns; ++i)
      h[static_cast<size_t>(j) * full.columns + i] =
          static_cast<uint16_t>(30000 + 20000 * std::sin(i * 0.4) * std::cos(j * 0.3) + 97 * ((i * 7 + j * 3) % 11));
  auto whole = engine::content::buildHeightmapMesh(full, h);
  Image colour;
  colour.width = 64;
  colour.height = 48;
  colour.rgba.assign(static_cast<size_t>(64) * 48 * 4, 0);
  for (size_t k = 0; k < colour.rgba.size(); ++k) colour.rgba[k] = static_cast<uint8_t>(k * 37 % 251);
  const Sun sun{Vec3{0.4f, 0.7f, -0.5f}.normalized(), 0.45f};

  for (std::array<int, 4> region : {std::array<int, 4>{0, 0, 40, 12}, {0, 12, 40, 25}, {0, 25, 40, 32}}) {
    SCOPED_TRACE(region[1]);
    engine::content::HeightmapGrid part = full;
    part.region = region;
    auto alone = engine::content::buildHeightmapMesh(part, h);
    auto block = engine::content::heightmapBlock(part, whole);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->vertices.size(), 0u);
    EXPECT_EQ(block->view().vertices.data(), whole->vertices.data() + region[1] * full.columns);
    EXPECT_EQ(std::memcmp(&block->boundsMin, &alone->boundsMin, sizeof(Vec3)), 0);
    EXPECT_EQ(std::memcmp(&block->boundsMax, &alone->boundsMax, sizeof(Vec3)), 0);

    const auto drawn = buildChunks(*alone, 8);
    EXPECT_TRUE(sameChunks(buildChunks(*block, 8), drawn));
    auto withNormals = std::make_shared<engine::Mesh>(*alone);
    withNormals->recalculateNormals();
    EXPECT_TRUE(sameChunks(buildChunks(*withNormals, 8), drawn));

    const GridInfo ga = detectGrid(*alone), gb = detectGrid(*block);
    ASSERT_TRUE(gb.regular);
    const ShadedTexture a = bakeShadedTexture(colour, *alone, ga, gridNormals(*alone, ga), sun);
    const ShadedTexture b = bakeShadedTexture(colour, *block, gb, gridNormals(*block, gb), sun);
    ASSERT_FALSE(a.image.empty());
    EXPECT_EQ(a.image.rgba, b.image.rgba);
    EXPECT_EQ(std::memcmp(a.uvMap, b.uvMap, sizeof a.uvMap), 0);
  }
  // A region that does not span whole rows is no run of the arrays: no block.
  engine::content::HeightmapGrid narrow = full;
  narrow.region = {1, 0, 40, 12};
  EXPECT_FALSE(engine::content::heightmapBlock(narrow, whole));
}

TEST(TerrainChunks, LevelChoice) {
  struct Case {
    float quadPx, minPx;
    int levels, expected;
  } cases[] = {{20, 10, 5, 0}, {10, 10, 5, 0}, {9, 10, 5, 1}, {3, 10, 5, 2}, {0.1f, 10, 5, 4}, {0.1f, 10, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(chooseLod(c.quadPx, c.minPx, c.levels), c.expected) << c.quadPx;
}

}  // namespace
