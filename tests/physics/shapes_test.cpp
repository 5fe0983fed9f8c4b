#include "engine/physics/shapes.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "fixtures.hpp"

namespace engine::physics {
namespace {

struct SphereCase {
  const char* what;
  Vec3 origin, dir, center;
  float radius;
  bool hit;
  float t;
};

TEST(RaySphere, Cases) {
  const SphereCase cases[] = {
      {"head-on", {-10, 0, 0}, {1, 0, 0}, {0, 0, 0}, 2, true, 8},
      {"off-centre", {-10, 1, 0}, {1, 0, 0}, {0, 0, 0}, 2, true, 10 - std::sqrt(3.0f)},
      {"non-unit direction keeps its units", {-10, 0, 0}, {4, 0, 0}, {0, 0, 0}, 2, true, 2},
      {"passes beside", {-10, 2.01f, 0}, {1, 0, 0}, {0, 0, 0}, 2, false, 0},
      {"moving away", {10, 0, 0}, {1, 0, 0}, {0, 0, 0}, 2, false, 0},
      {"origin inside", {0.5f, 0, 0}, {1, 0, 0}, {0, 0, 0}, 2, false, 0},
      {"negative radius is its size", {-10, 0, 0}, {1, 0, 0}, {0, 0, 0}, -2, true, 8},
      {"zero direction", {-10, 0, 0}, {0, 0, 0}, {0, 0, 0}, 2, false, 0},
      // Far casts must not lose the near root to cancellation.
      {"far away", {0, 0, 0}, {0, 0, 1}, {0, 0, 90000}, 1, true, 89999},
  };
  for (const auto& c : cases) {
    float t = -1;
    EXPECT_EQ(raySphere(c.origin, c.dir, c.center, c.radius, t), c.hit) << c.what;
    if (c.hit) {
      EXPECT_NEAR(t, c.t, 1e-3f) << c.what;
    }
  }
}

struct BoxCase {
  const char* what;
  Vec3 origin, dir;
  bool hit;
  float t;
  Vec3 normal;
};

TEST(RayBox, Cases) {
  const Vec3 lo{-1, -2, -3}, hi{1, 2, 3};
  const BoxCase cases[] = {
      {"from -x", {-5, 0, 0}, {1, 0, 0}, true, 4, {-1, 0, 0}},
      {"from +y", {0, 10, 0}, {0, -1, 0}, true, 8, {0, 1, 0}},
      {"from +z, slanted", {0, 0, 7}, {0, 0.28f, -0.96f}, true, 4 / 0.96f, {0, 0, 1}},
      {"non-unit direction keeps its units", {-5, 0, 0}, {2, 0, 0}, true, 2, {-1, 0, 0}},
      {"parallel outside a slab", {-5, 2.5f, 0}, {1, 0, 0}, false, 0, {}},
      {"misses a corner", {-5, 0, 0}, {0.8f, 0.6f, 0}, false, 0, {}},
      {"behind the origin", {5, 0, 0}, {1, 0, 0}, false, 0, {}},
      {"origin inside", {0, 0, 0}, {1, 0, 0}, false, 0, {}},
      {"zero direction", {-5, 0, 0}, {0, 0, 0}, false, 0, {}},
  };
  for (const auto& c : cases) {
    BoxHit h;
    EXPECT_EQ(rayBox(c.origin, c.dir, lo, hi, h), c.hit) << c.what;
    if (!c.hit) continue;
    EXPECT_NEAR(h.t, c.t, 1e-5f) << c.what;
    EXPECT_TRUE(h.normal == c.normal) << c.what;
  }
}

}  // namespace
}  // namespace engine::physics
