// An image is drawn only inside the outline of its coloured texels, and the cut leaves every
// pixel as the whole quad drew it, at any size the sampler may read a coarser mip level for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "shell/render/gui_pass.hpp"
#include "shell/render/offscreen_target.hpp"
#include "shell/render/opaque_outline.hpp"
#include "shell/render/quad_batch.hpp"
#include "shell/render/texture_cache.hpp"
#include "tests/render/headless_gl.hpp"

using namespace shell::render;

namespace {

// A side x side image, alpha(x, y) per texel (0..255), colour a fixed orange.
Image makeImage(int side, const std::function<int(float x, float y)>& alpha) {
  Image img;
  img.width = img.height = side;
  img.rgba.resize(static_cast<size_t>(side * side * 4));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      uint8_t* p = &img.rgba[static_cast<size_t>((y * side + x) * 4)];
      p[0] = 240;
      p[1] = 140;
      p[2] = 20;
      p[3] = static_cast<uint8_t>(std::clamp(alpha(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0, 255));
    }
  return img;
}

// A soft-edged disc and a diamond inside a clear border, as marker icons are drawn.
Image disc(int side) {
  return makeImage(side, [side](float x, float y) {
    const float r = std::hypot(x - side / 2.f, y - side / 2.f), edge = 0.42f * static_cast<float>(side);
    return static_cast<int>(255 * std::clamp(edge - r, 0.f, 1.f));
  });
}
Image diamond(int side) {
  return makeImage(side, [side](float x, float y) {
    return std::fabs(x - side / 2.f) + std::fabs(y - side / 2.f) < 0.35f * static_cast<float>(side) ? 255 : 0;
  });
}

float area(const Outline& o) {
  float a = 0;
  for (int i = 0; i < o.count; ++i) {
    const int j = (i + 1) % o.count;
    a += o.u[i] * o.v[j] - o.u[j] * o.v[i];
  }
  return std::fabs(a) / 2;
}

bool inside(const Outline& o, float u, float v) {
  for (int i = 0; i < o.count; ++i) {
    const int j = (i + 1) % o.count;
    if ((o.u[j] - o.u[i]) * (v - o.v[i]) - (o.v[j] - o.v[i]) * (u - o.u[i]) < -1e-6f) return false;
  }
  return true;
}

TEST(OpaqueOutline, HugsTheColouredTexels) {
  const struct {
    const char* what;
    Image img;
    float minArea, maxArea;  // of the outline without margin, as a share of the image
  } cases[] = {
      {"all clear", makeImage(16, [](float, float) { return 0; }), 0, 0},
      {"all opaque", makeImage(16, [](float, float) { return 255; }), 1, 1},
      {"disc", disc(64), 0.55f, 0.62f},
      {"diamond", diamond(64), 0.24f, 0.27f},
      {"one faint texel", makeImage(16, [](float x, float y) { return x > 9 && x < 10 && y > 3 && y < 4 ? 1 : 0; }),
       1.f / 256, 3.f / 256},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const OpaqueBounds b = opaqueBounds(c.img);
    const Outline o = outlineOf(b, c.img.width, c.img.height, 0);
    EXPECT_GE(area(o), c.minArea - 1e-5f);
    EXPECT_LE(area(o), c.maxArea + 1e-5f);
    // Every corner of every coloured texel lies inside.
    const auto side = static_cast<float>(c.img.width);
    for (int y = 0; y < c.img.height; ++y)
      for (int x = 0; x < c.img.width; ++x) {
        if (c.img.rgba[static_cast<size_t>((y * c.img.width + x) * 4 + 3)] == 0) continue;
        for (int k = 0; k < 4; ++k)
          ASSERT_TRUE(inside(o, (static_cast<float>(x) + (k & 1)) / side, (static_cast<float>(y) + (k >> 1)) / side))
              << x << "," << y;
      }
  }
  // A margin never reaches past the image.
  const Image full = makeImage(8, [](float, float) { return 255; });
  const Outline grown = outlineOf(opaqueBounds(full), 8, 8, 5);
  EXPECT_FLOAT_EQ(area(grown), 1);
}

TEST(OpaqueOutline, ReachGrowsWithTheMipLevelRead) {
  const struct {
    float texelsPerPixel, reach;
  } cases[] = {{0.25f, 1.5f}, {1, 1.5f}, {1.3f, 3}, {4, 6}, {5, 12}, {NAN, 49152}, {INFINITY, 49152}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(sampledReachTexels(c.texelsPerPixel), c.reach) << c.texelsPerPixel;
}

TEST(OpaqueOutline, CutImageDrawsAsTheWholeQuad) {
  testGlContext();
  OffscreenTarget target;
  constexpr int kScreen = 160;
  ASSERT_TRUE(target.bind(kScreen, kScreen));
  QuadBatch batch;
  ASSERT_TRUE(batch.ok());
  const engine::Color tint{1, 1, 1, 0.9f};

  // A tint that is clear everywhere adds nothing to draw; one clear corner is not all clear.
  const engine::Color clear{1, 1, 1, 0};
  batch.clear();
  batch.quad(rectCorners(0, 0, 10, 10, clear).v, 0, Sampling::None);
  batch.strip(std::vector<BatchVertex>(4, rectCorners(0, 0, 1, 1, clear).v[0]), 0, Sampling::None);
  EXPECT_EQ(batch.vertexCount(), 0u);
  Corners fading = rectCorners(0, 0, 10, 10, clear);
  fading.v[2].a = 0.5f;
  batch.quad(fading.v, 0, Sampling::None);
  EXPECT_EQ(batch.vertexCount(), 4u);

  const struct {
    const char* what;
    Image img;
  } images[] = {{"disc", disc(96)}, {"diamond", diamond(96)},
                {"corner blob", makeImage(96, [](float x, float y) { return x + y < 20 ? 255 : 0; })},
                {"single texel", makeImage(96, [](float x, float y) { return x > 60 && x < 61 && y > 30 && y < 31 ? 255 : 0; })}};
  // Drawn larger than the image, at its size and at sizes that read coarser levels; the odd
  // offsets keep the quad off the pixel grid.
  const float sizes[] = {150, 96, 41.3f, 17.7f, 7.1f};
  for (const auto& im : images) {
    Texture tex;
    tex.id = uploadTexture(im.img);
    tex.width = im.img.width;
    tex.height = im.img.height;
    tex.opaque = opaqueBounds(im.img);
    for (float size : sizes) {
      SCOPED_TRACE(std::string(im.what) + " at " + std::to_string(size) + " pixels");
      auto draw = [&](bool cut) {
        glViewport(0, 0, kScreen, kScreen);
        glClearColor(0.1f, 0.3f, 0.6f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        batch.clear();
        const Corners c = rectCorners(3.3f, 4.6f, size, size, tint);
        if (cut) batch.image(c.v, tex.outlineOver(size, size), tex.id, Sampling::Rgba);
        else batch.quad(c.v, tex.id, Sampling::Rgba);
        batch.draw(guiMatrix(kScreen, kScreen));
        glDisable(GL_BLEND);
        return target.read();
      };
      const Image whole = draw(false), cut = draw(true);
      ASSERT_EQ(whole.rgba.size(), cut.rgba.size());
      int worst = 0;
      for (size_t i = 0; i < whole.rgba.size(); ++i) worst = std::max(worst, std::abs(whole.rgba[i] - cut.rgba[i]));
      EXPECT_LE(worst, 1);
    }
    glDeleteTextures(1, &tex.id);
  }
}

}  // namespace
