// Baked relief light: slopes toward the sun are lit, slopes away keep the ambient share, the
// light is multiplied into the texels a terrain part really covers, and the part's uvs are
// moved onto that cut so every corner still reads its own ground colour.
#include "shell/render/hillshade.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/meshes.hpp"

using namespace shell::render;
using engine::Vec3;

namespace {

// A heightmap grid as scenes build it: rising along x by `rise` sample units per column.
std::shared_ptr<engine::Mesh> rampGrid(int cols, int rows, int rise, std::array<int, 4> region = {-1, -1, -1, -1}) {
  engine::content::HeightmapGrid grid;
  grid.columns = cols;
  grid.rows = rows;
  grid.sizeX = static_cast<float>(cols - 1) * 10;
  grid.sizeZ = static_cast<float>(rows - 1) * 10;
  grid.maxY = 65535;
  grid.region = region;
  std::vector<uint16_t> h(static_cast<size_t>(cols) * rows);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) h[static_cast<size_t>(j) * cols + i] = static_cast<uint16_t>(i * rise);
  return engine::content::buildHeightmapMesh(grid, h);
}

// Colour of each texel from its column and row, so a misplaced cut or uv shows.
Image pattern(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 7);
      p[1] = static_cast<uint8_t>(y * 7);
      p[2] = 200;
      p[3] = 255;
    }
  return img;
}

const uint8_t* texelAt(const Image& img, float u, float v) {
  int x = std::clamp(static_cast<int>(std::floor(u * img.width)), 0, img.width - 1);
  int y = std::clamp(static_cast<int>(std::floor(v * img.height)), 0, img.height - 1);
  return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
}

}  // namespace

TEST(Hillshade, FacesTowardTheSunAreLitAndAwayKeepTheAmbient) {
  Sun sun{Vec3{1, 1, 0}.normalized(), 0.5f};
  struct Case {
    Vec3 normal;
    float low, high;
  } cases[] = {
      {sun.toward, 1.0f, kMaxHillshade},           // full sun
      {Vec3::up(), 0.9f, 1.0f},                     // flat ground in a sun at 45 degrees
      {Vec3{-1, 1, 0}.normalized(), 0.6f, 0.7f},    // turned off at a right angle: the wrap's share
      {Vec3{-1, 0.01f, 0}.normalized(), 0.5f, 0.51f},  // facing away: ambient only
  };
  for (const Case& c : cases) {
    float s = hillshade(c.normal, sun);
    EXPECT_GE(s, c.low) << c.normal.x << "," << c.normal.y;
    EXPECT_LE(s, c.high) << c.normal.x << "," << c.normal.y;
  }
}

TEST(Hillshade, GridNormalsFollowTheSlope) {
  auto ramp = rampGrid(5, 5, 5);  // 5 up per 10 across
  GridInfo g = detectGrid(*ramp);
  ASSERT_TRUE(g.regular);
  auto normals = gridNormals(*ramp, g);
  ASSERT_EQ(normals.size(), 25u);
  Vec3 expect = Vec3{-0.5f, 1, 0}.normalized();
  for (const Vec3& n : normals) {
    EXPECT_NEAR(n.x, expect.x, 1e-4f);
    EXPECT_NEAR(n.y, expect.y, 1e-4f);
    EXPECT_NEAR(n.z, 0, 1e-4f);
  }
  ramp->vertices[7].x += 2;  // off its grid line: not a grid, no normals
  EXPECT_TRUE(gridNormals(*ramp, detectGrid(*ramp)).empty());
}

TEST(Hillshade, BakedTextureCoversItsPartAndKeepsEveryCornersColour) {
  // A band of rows 8..16 of a 17 x 17 ramp, painted on a 32 x 32 texture.
  auto part = rampGrid(17, 17, 5, {0, 8, 16, 16});
  GridInfo g = detectGrid(*part);
  ASSERT_TRUE(g.regular);
  Image colour = pattern(32, 32);
  Sun sun{Vec3{-1, 2, 0}.normalized(), 0.5f};  // the ramp faces the sun
  auto normals = gridNormals(*part, g);
  ShadedTexture baked = bakeShadedTexture(colour, *part, g, normals, sun);
  ASSERT_FALSE(baked.image.empty());
  // Only the upper half of the texture is kept, with a texel to spare for filtering.
  EXPECT_EQ(baked.image.width, 32);
  EXPECT_LE(baked.image.height, 18);
  EXPECT_GE(baked.image.height, 16);
  float light = hillshade(normals[0], sun);
  for (size_t k : {size_t{0}, size_t{16}, part->vertices.size() - 17, part->vertices.size() - 1}) {
    engine::Vec2 uv = part->uvs[k];
    engine::Vec2 moved{uv.x * baked.uvMap[0] + baked.uvMap[2], uv.y * baked.uvMap[1] + baked.uvMap[3]};
    // Corners lie on texel edges; nudge inward so both reads take the same texel.
    engine::Vec2 in{uv.x < 0.5f ? 0.01f : -0.01f, uv.y < 0.75f ? 0.01f : -0.01f};
    const uint8_t* want = texelAt(colour, uv.x + in.x, uv.y + in.y);
    const uint8_t* got = texelAt(baked.image, moved.x + in.x * baked.uvMap[0], moved.y + in.y * baked.uvMap[1]);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], std::min(255.0f, want[c] * light), 1.01f) << "vertex " << k;
  }
}

TEST(Hillshade, NothingIsBakedWhereTheUvsDoNotFollowTheGrid) {
  auto ramp = rampGrid(9, 9, 5);
  GridInfo g = detectGrid(*ramp);
  auto normals = gridNormals(*ramp, g);
  Sun sun;
  ramp->uvs[23] = {0.9f, 0.1f};  // one vertex's uv out of place
  EXPECT_TRUE(bakeShadedTexture(pattern(16, 16), *ramp, g, normals, sun).image.empty());
  ramp->uvs.clear();
  EXPECT_TRUE(bakeShadedTexture(pattern(16, 16), *ramp, g, normals, sun).image.empty());
  // The light alone needs no uvs: one grey texel per vertex, scaled into a byte.
  Image shade = bakeShadeMap(g, normals, sun);
  ASSERT_EQ(shade.width, 9);
  ASSERT_EQ(shade.height, 9);
  EXPECT_NEAR(shade.rgba[0], hillshade(normals[0], sun) / kMaxHillshade * 255, 0.51f);
  EXPECT_EQ(shade.rgba[0], shade.rgba[1]);
}
