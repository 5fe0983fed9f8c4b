// Mesh colliders: the Embree path under transforms, from below, on grid edges, and with
// meshes that are broken or change after their first cast.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/physics/mesh_accel.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"
#include "fixtures.hpp"

namespace engine {
namespace {

using testing::expectNear;

struct Pose {
  const char* what;
  Vec3 position, euler, scale;
};

// A sloped triangle under several poses: a ray aimed at a known point on it (mapped to the
// world by the object's own transform) must report that point, its distance and the
// world-space face normal, whatever the scale does to the local ray.
TEST(MeshCollider, WorldPointDistanceAndNormalUnderTransforms) {
  const Pose poses[] = {
      {"identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {"moved", {120, -40, 75}, {0, 0, 0}, {1, 1, 1}},
      {"turned", {0, 0, 0}, {30, 70, -20}, {1, 1, 1}},
      {"uniform scale", {0, 0, 0}, {0, 0, 0}, {5, 5, 5}},
      {"non-uniform scale", {0, 0, 0}, {0, 0, 0}, {3, 0.5f, 7}},
      {"all at once", {-300, 25, 410}, {15, 200, 40}, {2.5f, 0.2f, 6}},
  };
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{-1, 0, -1}, {-1, 1, 2}, {2, 0.5f, 1}};
  mesh->indices = {0, 1, 2};
  const Vec3 localAim = (mesh->vertices[0] + mesh->vertices[1] + mesh->vertices[2]) / 3;

  for (const auto& p : poses) {
    Scene scene;
    Object& o = scene.create("terrain");
    o.setPosition(p.position);
    o.setEulerAngles(p.euler);
    o.setLocalScale(p.scale);
    auto& col = o.add<MeshCollider>();
    col.mesh = mesh;

    const Vec3 w0 = o.transformPoint(mesh->vertices[0]), w1 = o.transformPoint(mesh->vertices[1]),
               w2 = o.transformPoint(mesh->vertices[2]);
    const Vec3 worldNormal = Vec3::cross(w1 - w0, w2 - w0).normalized();
    const Vec3 aim = o.transformPoint(localAim);
    // From the front side, off the normal so the ray is oblique.
    const Vec3 origin = aim + worldNormal * 40 + (w1 - w0).normalized() * 15;
    const float expected = Vec3::distance(origin, aim);

    RaycastHit hit;
    ASSERT_TRUE(col.raycast(Ray(origin, aim - origin), hit, kInfinity)) << p.what;
    expectNear(hit.point, aim, 1e-3f);
    EXPECT_NEAR(hit.distance, expected, 1e-3f) << p.what;
    expectNear(hit.normal, worldNormal, 1e-4f);
    EXPECT_FALSE(col.raycast(Ray(origin, aim - origin), hit, expected * 0.99f)) << p.what;
    EXPECT_TRUE(col.raycast(Ray(origin, aim - origin), hit, expected * 1.01f)) << p.what;
  }
}

TEST(MeshCollider, TerrainIsHitFromBelowWithItsUpNormal) {
  Scene scene;
  Object& o = scene.create("terrain");
  o.setPosition({0, 100, 0});
  auto& col = o.add<MeshCollider>();
  col.mesh = testing::gridMesh(8, -4, -4, 1, [](float x, float z) { return 0.3f * x - 0.1f * z; });
  RaycastHit hit;
  ASSERT_TRUE(col.raycast(Ray({1.25f, 0, 2.5f}, {0, 1, 0}), hit, kInfinity));
  EXPECT_NEAR(hit.point.y, 100 + 0.3f * 1.25f - 0.1f * 2.5f, 1e-4f);
  EXPECT_GT(hit.normal.y, 0.9f);
}

// A vertical drop exactly onto a vertex, a grid line or a cell diagonal lands on a shared
// edge of several triangles; it must not slip between them.
TEST(MeshCollider, DropsOntoSharedEdgesAndVerticesHit) {
  Scene scene;
  Object& o = scene.create("terrain");
  auto& col = o.add<MeshCollider>();
  auto height = [](float x, float z) { return 0.5f * x + 0.25f * z + 3; };
  col.mesh = testing::gridMesh(16, -8, -8, 1, height);
  const Vec2 drops[] = {{0, 0}, {3, -5}, {0.5f, 0}, {0, 0.5f}, {2.5f, 2.5f}, {-7.75f, -7.75f},
                        {1.0f / 3, 1.0f / 3}, {7, 7}};
  for (Vec2 d : drops) {
    RaycastHit hit;
    ASSERT_TRUE(col.raycast(Ray({d.x, 1000, d.y}, {0, -1, 0}), hit, kInfinity))
        << d.x << ", " << d.y;
    EXPECT_NEAR(hit.point.y, height(d.x, d.y), 1e-3f);
  }
}

TEST(MeshCollider, BadTrianglesAreLeftOutAndTheRestStillHit) {
  Scene scene;
  Object& o = scene.create("terrain");
  auto& col = o.add<MeshCollider>();
  col.mesh = testing::quadMesh();  // covers x, z in -1..1
  auto& m = *col.mesh;
  const uint32_t nan = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  m.vertices.push_back({5, 0, 5});
  m.indices.insert(m.indices.end(), {0, 1, 999, nan, 1, 2, 1});  // bad index, NaN, trailing
  RaycastHit hit;
  {
    LogCapture log(true);
    EXPECT_TRUE(col.raycast(Ray({0.2f, 5, 0.3f}, {0, -1, 0}), hit, kInfinity));
    EXPECT_TRUE(log.contains("1 triangles with out-of-range indices, 1 with non-finite vertices "
                             "and 1 trailing"));
  }
  EXPECT_FALSE(col.raycast(Ray({3, 5, 3}, {0, -1, 0}), hit, kInfinity));

  auto& e = o.add<MeshCollider>();
  e.mesh = std::make_shared<Mesh>();
  EXPECT_FALSE(e.raycast(Ray({0, 5, 0}, {0, -1, 0}), hit, kInfinity));
  auto& none = o.add<MeshCollider>();
  EXPECT_FALSE(none.raycast(Ray({0, 5, 0}, {0, -1, 0}), hit, kInfinity));
}

TEST(MeshCollider, SharedMeshIsBuiltOnceAndRebuiltWhenItsSizeChanges) {
  Scene scene;
  Object& a = scene.create("a");
  Object& b = scene.create("b");
  b.setPosition({10, 0, 0});
  auto mesh = testing::quadMesh();
  a.add<MeshCollider>().mesh = mesh;
  b.add<MeshCollider>().mesh = mesh;
  physics::prepareMesh(*mesh);
  auto built = mesh->accel;
  ASSERT_TRUE(built);
  RaycastHit hit;
  ASSERT_TRUE(a.get<MeshCollider>()->raycast(Ray({0, 5, 0}, {0, -1, 0}), hit, kInfinity));
  EXPECT_EQ(mesh->accel, built);
  ASSERT_TRUE(b.get<MeshCollider>()->raycast(Ray({10, 5, 0}, {0, -1, 0}), hit, kInfinity));
  EXPECT_EQ(mesh->accel, built);

  // Regenerated as a larger grid: the old BVH must not answer for it.
  auto bigger = testing::gridMesh(4, -4, -4, 2, [](float, float) { return 2.0f; });
  mesh->vertices = bigger->vertices;
  mesh->indices = bigger->indices;
  ASSERT_TRUE(a.get<MeshCollider>()->raycast(Ray({3, 5, 3}, {0, -1, 0}), hit, kInfinity));
  EXPECT_NEAR(hit.point.y, 2, 1e-5f);
}

// A block of a grid's rows reads the grid's arrays and answers exactly as the grid does over
// those rows, and nothing elsewhere; also at the grid's end when its vertex array has no
// room past the last vertex (the backend may read one more float there).
TEST(MeshCollider, BlockOfAGridHitsAsTheGridDoesOverItsRows) {
  const int n = 8;
  auto height = [](float x, float z) { return 0.3f * x - 0.2f * z + 0.05f * x * z; };
  struct Case {
    const char* what;
    int firstRow, lastRow;  // rows of cells
    bool roomPastEnd;
  } cases[] = {{"middle rows", 2, 4, true}, {"last rows", 5, 7, true}, {"last rows, no room", 5, 7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto whole = testing::gridMesh(n, -4, -4, 1, height);
    if (c.roomPastEnd)
      whole->vertices.reserve(whole->vertices.size() + 1);
    else
      whole->vertices.shrink_to_fit();
    const size_t cols = n + 1;
    auto block = Mesh::blockOf(whole, c.firstRow * cols, (c.lastRow - c.firstRow + 2) * cols,
                               c.firstRow * n * 6, (c.lastRow - c.firstRow + 1) * n * 6);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->vertices.size(), 0u);  // nothing of its own
    EXPECT_EQ(block->triangleCount(), static_cast<size_t>(c.lastRow - c.firstRow + 1) * n * 2);

    Scene scene;
    Object& a = scene.create("whole");
    Object& b = scene.create("block");
    for (Object* o : {&a, &b}) {
      o->setPosition({3, -1, 2});
      o->setRotation(Quat::fromEuler(10, 30, 0));
    }
    auto& wc = a.add<MeshCollider>();
    wc.mesh = whole;
    auto& bc = b.add<MeshCollider>();
    bc.mesh = block;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        for (Vec3 dir : {Vec3{0, -1, 0}, Vec3{0.3f, -1, 0.2f}.normalized()}) {
          const Vec3 local{-4 + i + 0.37f, 0, -4 + j + 0.61f};
          const Vec3 target = a.transformPoint({local.x, height(local.x, local.z), local.z});
          const Ray ray(target - dir * 20, dir);
          RaycastHit hw, hb;
          ASSERT_TRUE(wc.raycast(ray, hw, kInfinity));
          const bool inBlock = j >= c.firstRow && j <= c.lastRow;
          ASSERT_EQ(bc.raycast(ray, hb, kInfinity), inBlock) << i << "," << j;
          if (!inBlock) continue;
          EXPECT_EQ(hb.distance, hw.distance);
          for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(hb.normal[k], hw.normal[k]);
            EXPECT_EQ(hb.point[k], hw.point[k]);
          }
        }
      }
    // A backend that reads the mesh in place reads the whole's arrays, not a copy.
    ASSERT_TRUE(block->accel);
    if (block->accel->vertexData) {
      EXPECT_EQ(block->accel->vertexData, whole->vertices.data() + c.firstRow * cols);
    }
  }
}

TEST(MeshCollider, BlockRunsOutsideTheWholeMeshAreRefused) {
  auto whole = testing::gridMesh(2, 0, 0, 1, [](float, float) { return 0.0f; });  // 9 vertices, 24 indices
  EXPECT_FALSE(Mesh::blockOf(whole, 6, 4, 0, 6));
  EXPECT_FALSE(Mesh::blockOf(whole, 0, 9, 18, 12));
  EXPECT_FALSE(Mesh::blockOf(whole, 0, 9, 0, 5));
  EXPECT_FALSE(Mesh::blockOf(Mesh::blockOf(whole, 0, 9, 0, 24), 0, 9, 0, 6));  // a block of a block
  EXPECT_TRUE(Mesh::blockOf(whole, 3, 6, 12, 12));
}

}  // namespace
}  // namespace engine
