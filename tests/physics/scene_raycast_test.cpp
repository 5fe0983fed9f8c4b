// Casts over many colliders: the nearest hit wins, whatever the creation order.
#include <gtest/gtest.h>

#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"
#include "fixtures.hpp"

namespace engine {
namespace {

// Along +x from the origin: a mesh wall at 20, a sphere at 10, a box at 5, made far to
// near so that "first found" and "nearest" differ.
class Row : public ::testing::Test {
 protected:
  Row() {
    Object& wall = scene.create("wall");
    wall.setPosition({20, 0, 0});
    wall.setEulerAngles({0, 0, 90});  // the quad's plane turned to face along x
    mesh = &wall.add<MeshCollider>();
    mesh->mesh = testing::quadMesh();
    Object& ball = scene.create("ball");
    ball.setPosition({11, 0, 0});
    sphere = &ball.add<SphereCollider>();
    sphere->radius = 1;
    Object& crate = scene.create("crate");
    crate.setPosition({6, 0, 0});
    box = &crate.add<BoxCollider>();
    box->size = {2, 2, 2};
  }
  Scene scene;
  MeshCollider* mesh;
  SphereCollider* sphere;
  BoxCollider* box;
  const Ray ray{{0, 0, 0}, {1, 0, 0}};
};

TEST_F(Row, SceneCastReturnsTheNearestEnabledHit) {
  RaycastHit hit;
  ASSERT_TRUE(physics::raycast(scene, ray, hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_NEAR(hit.distance, 5, 1e-5f);

  box->object().setActive(false);
  ASSERT_TRUE(physics::raycast(scene, ray, hit));
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_NEAR(hit.distance, 10, 1e-5f);

  sphere->enabled = false;
  ASSERT_TRUE(physics::raycast(scene, ray, hit));
  EXPECT_EQ(hit.collider, mesh);
  EXPECT_NEAR(hit.distance, 20, 1e-5f);
  EXPECT_FALSE(physics::raycast(scene, ray, hit, 19));
}

TEST_F(Row, ListCastTakesOnlyTheGivenColliders) {
  RaycastHit hit;
  ASSERT_TRUE(physics::raycast(std::vector<Collider*>{mesh, nullptr, sphere}, ray, hit));
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_FALSE(physics::raycast(std::vector<Collider*>{mesh, sphere}, ray, hit, 9));
  sphere->enabled = false;
  ASSERT_TRUE(physics::raycast(std::vector<Collider*>{mesh, sphere}, ray, hit));
  EXPECT_EQ(hit.collider, mesh);
}

TEST_F(Row, CastAllIsSortedAndBounded) {
  auto hits = physics::raycastAll(scene, ray);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, box);
  EXPECT_EQ(hits[1].collider, sphere);
  EXPECT_EQ(hits[2].collider, mesh);
  EXPECT_EQ(physics::raycastAll(scene, ray, 12).size(), 2u);
  EXPECT_TRUE(physics::raycastAll(scene, Ray({0, 5, 0}, {1, 0, 0})).empty());
}

}  // namespace
}  // namespace engine
