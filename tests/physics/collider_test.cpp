// Each collider kind against the rules every kind shares: hits within the limit only, and
// never on a disabled collider or an inactive object.
#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"
#include "fixtures.hpp"

namespace engine {
namespace {

using testing::expectNear;

enum class Kind { Mesh, Sphere, Box };

// A unit-sized shape of the kind at the origin whose surface the ray from (0, 10, 0) down
// meets at y = 1 (the quad is lifted to y = 1).
Collider& addShape(Object& o, Kind kind) {
  switch (kind) {
    case Kind::Mesh: {
      auto& c = o.add<MeshCollider>();
      c.mesh = testing::gridMesh(1, -1, -1, 2, [](float, float) { return 1.0f; });
      return c;
    }
    case Kind::Sphere: {
      auto& c = o.add<SphereCollider>();
      c.radius = 1;
      return c;
    }
    case Kind::Box:
    default: {
      auto& c = o.add<BoxCollider>();
      c.size = {2, 2, 2};
      return c;
    }
  }
}

class EveryCollider : public ::testing::TestWithParam<Kind> {
 protected:
  Scene scene;
  Object& parent = scene.create("parent");
  Object& obj = scene.create("shape", &parent);
  Collider& col = addShape(obj, GetParam());
  const Ray down{{0, 10, 0}, {0, -1, 0}};
};

TEST_P(EveryCollider, HitCarriesPointNormalDistanceAndOwner) {
  RaycastHit hit;
  ASSERT_TRUE(col.raycast(down, hit, kInfinity));
  expectNear(hit.point, {0, 1, 0}, 1e-5f);
  expectNear(hit.normal, {0, 1, 0}, 1e-5f);
  EXPECT_NEAR(hit.distance, 9, 1e-5f);
  EXPECT_EQ(hit.object, &obj);
  EXPECT_EQ(hit.collider, &col);
}

TEST_P(EveryCollider, MissesBesideIt) {
  RaycastHit hit;
  EXPECT_FALSE(col.raycast(Ray({1.5f, 10, 0}, {0, -1, 0}), hit, kInfinity));
  EXPECT_FALSE(col.raycast(Ray({0, 10, 0}, {0, 1, 0}), hit, kInfinity));
}

TEST_P(EveryCollider, MaximumDistanceIsInclusive) {
  RaycastHit hit;
  EXPECT_TRUE(col.raycast(down, hit, 9.0001f));
  EXPECT_FALSE(col.raycast(down, hit, 8.9f));
  EXPECT_FALSE(col.raycast(down, hit, 0));
  EXPECT_FALSE(col.raycast(down, hit, -1));
}

TEST_P(EveryCollider, DegenerateRaysHitNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Ray zero;
  zero.origin = {0, 10, 0};
  Ray nanOrigin = down;
  nanOrigin.origin.x = nan;
  Ray nanDirection = down;
  nanDirection.direction.y = nan;
  Ray infiniteOrigin = down;
  infiniteOrigin.origin.z = -kInfinity;
  Ray infiniteDirection = down;
  infiniteDirection.direction.x = kInfinity;
  RaycastHit hit;
  for (const Ray& r : {zero, nanOrigin, nanDirection, infiniteOrigin, infiniteDirection})
    EXPECT_FALSE(col.raycast(r, hit, kInfinity));
  EXPECT_FALSE(col.raycast(down, hit, nan));
  // A direction that was never normalised still measures in world units.
  Ray longDown = down;
  longDown.direction = {0, -7, 0};
  ASSERT_TRUE(col.raycast(longDown, hit, kInfinity));
  EXPECT_NEAR(hit.distance, 9, 1e-5f);
}

TEST_P(EveryCollider, DisabledOrInactiveIsNotHit) {
  RaycastHit hit;
  col.enabled = false;
  EXPECT_FALSE(col.raycast(down, hit, kInfinity));
  col.enabled = true;
  obj.setActive(false);
  EXPECT_FALSE(col.raycast(down, hit, kInfinity));
  obj.setActive(true);
  parent.setActive(false);
  EXPECT_FALSE(col.raycast(down, hit, kInfinity));
  parent.setActive(true);
  EXPECT_TRUE(col.raycast(down, hit, kInfinity));
}

TEST_P(EveryCollider, FollowsTheObjectsPose) {
  // Moved and scaled non-uniformly: every kind's top now lies at y = 5 + 3 = 8 (a sphere
  // takes the largest axis), and a drop through the new centre meets it there.
  parent.setPosition({20, 5, -7});
  obj.setLocalScale({1, 3, 2});
  RaycastHit hit;
  EXPECT_FALSE(col.raycast(down, hit, kInfinity));
  ASSERT_TRUE(col.raycast(Ray({20, 50, -7}, {0, -1, 0}), hit, kInfinity));
  const float top = 8;
  expectNear(hit.point, {20, top, -7}, 1e-4f);
  expectNear(hit.normal, {0, 1, 0}, 1e-5f);
  EXPECT_NEAR(hit.distance, 50 - top, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryCollider, ::testing::Values(Kind::Mesh, Kind::Sphere, Kind::Box),
                         [](const auto& info) {
                           switch (info.param) {
                             case Kind::Mesh: return "Mesh";
                             case Kind::Sphere: return "Sphere";
                             default: return "Box";
                           }
                         });

TEST(SphereCollider, RadiusScalesByTheLargestAxisAndCentreMoves) {
  Scene scene;
  Object& o = scene.create("ball");
  o.setPosition({0, 0, 10});
  o.setLocalScale({1, -4, 2});
  auto& s = o.add<SphereCollider>();
  s.radius = 0.5f;
  s.center = {1, 0, 0};  // local: at world (1, 0, 10)
  RaycastHit hit;
  ASSERT_TRUE(s.raycast(Ray({-10, 0, 10}, {1, 0, 0}), hit, kInfinity));
  EXPECT_NEAR(hit.distance, 11 - 2, 1e-4f);
  expectNear(hit.normal, {-1, 0, 0}, 1e-5f);
}

TEST(BoxCollider, TurnedAndScaledBoxReportsItsFace) {
  Scene scene;
  Object& o = scene.create("box");
  o.setRotation(Quat::fromEuler(0, 90, 0));  // local +x becomes world -z
  o.setLocalScale({4, 1, 1});
  auto& b = o.add<BoxCollider>();
  b.size = {1, 1, 1};
  RaycastHit hit;
  ASSERT_TRUE(b.raycast(Ray({-10, 0, 0}, {1, 0, 0}), hit, kInfinity));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
  expectNear(hit.normal, {-1, 0, 0}, 1e-5f);
  ASSERT_TRUE(b.raycast(Ray({0, 0, 10}, {0, 0, -1}), hit, kInfinity));
  EXPECT_NEAR(hit.distance, 8, 1e-4f);
  expectNear(hit.normal, {0, 0, 1}, 1e-5f);
}

}  // namespace
}  // namespace engine
