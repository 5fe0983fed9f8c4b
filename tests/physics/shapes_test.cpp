#include "engine/physics/shapes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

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

// The float test may only turn away what the exact test turns away. Rays aimed at the rim
// of spheres near and far (a few ulps inside or outside the tangent), from outside and
// from the surface, with directions a little off unit length, and limits just short of,
// at and just past the exact hit.
TEST(SphereRuledOut, TurnsAwayOnlyWhatTheExactTestMisses) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1, 1), share(0, 1);
  int settled = 0, exactHits = 0;
  for (float scale : {1.0f, 300.0f, 9e4f}) {
    for (int i = 0; i < 4000; ++i) {
      const Vec3 center{scale * u(rng), scale * 0.1f * u(rng), scale * u(rng)};
      const float radius = scale * (0.002f + 0.2f * share(rng));
      Vec3 away{u(rng), u(rng), u(rng)};
      if (away.sqrMagnitude() < 1e-4f) continue;
      away = away.normalized();
      // From the surface itself now and then, else from up to a few hundred radii out.
      const float reach = i % 16 == 0 ? radius : radius * (1 + 400 * share(rng) * share(rng));
      const Vec3 origin = center + away * reach;
      // Towards a point on the rim seen from the origin, nudged in or out by a few ulps.
      Vec3 side = Vec3::cross(away, Vec3{u(rng), u(rng), u(rng)});
      if (side.sqrMagnitude() < 1e-6f) continue;
      side = side.normalized();
      const float nudge = 1 + static_cast<float>(static_cast<int>(rng() % 17) - 8) * 2e-7f;
      Vec3 dir = ((center + side * (radius * nudge)) - origin).normalized();
      if (i % 3 == 0) dir = dir * (1 + 4e-7f * u(rng));  // |dir|^2 within 1e-6 of 1
      float t = 0;
      const bool hit = raySphere(origin, dir, center, radius, t);
      exactHits += hit;
      const float limits[] = {INFINITY, t, std::nextafter(t, 0.0f), std::nextafter(t, INFINITY), t * 0.9999f,
                              t * 1.0001f, reach};
      for (float limit : limits) {
        if (!sphereRuledOut(origin, dir, center, radius, limit)) continue;
        ++settled;
        EXPECT_FALSE(hit && t >= 0 && t <= limit)
            << "scale " << scale << " case " << i << ": t " << t << " limit " << limit;
      }
    }
  }
  EXPECT_GT(exactHits, 1000);
  EXPECT_GT(settled, 0);
}

TEST(SphereRuledOut, SettlesTheClearCases) {
  struct Case {
    const char* what;
    Vec3 origin, dir;
    float limit;
    bool ruledOut;
  };
  // A sphere of radius 2 about the origin.
  const Case cases[] = {
      {"line passes well outside", {-10, 3, 0}, {1, 0, 0}, INFINITY, true},
      {"hit lies past the limit", {-10, 0, 0}, {1, 0, 0}, 7.9f, true},
      {"starts inside", {0.5f, 0, 0}, {1, 0, 0}, INFINITY, true},
      {"hit within the limit", {-10, 0, 0}, {1, 0, 0}, 8.1f, false},
      {"hit at the limit", {-10, 0, 0}, {1, 0, 0}, 8, false},
      {"grazing is left to the exact test", {-10, 2, 0}, {1, 0, 0}, INFINITY, false},
      {"moving away is left to the exact test", {10, 0, 0}, {1, 0, 0}, INFINITY, false},
  };
  for (const auto& c : cases) EXPECT_EQ(sphereRuledOut(c.origin, c.dir, {0, 0, 0}, 2, c.limit), c.ruledOut) << c.what;
}

}  // namespace
}  // namespace engine::physics
