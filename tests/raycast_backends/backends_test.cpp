// Embree and the engine's own BVH answer the same rays
// alike: on generated terrain pieces under turned and scaled poses, random oblique rays,
// rays from below and drops exactly onto grid vertices and edges must find the same
// object at the same point and distance, with the same normal.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/bvh/triangle_bvh.hpp"
#include "engine/physics/ray_space.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"
#include "fixtures.hpp"

namespace engine {
namespace {

float height(float x, float z) { return 6 * std::sin(0.21f * x) * std::cos(0.17f * z) + 0.05f * x * z / 8; }

struct Piece {
  Object* object;
  std::unique_ptr<bvh::TriangleBvh> tree;
};

class Terrain : public ::testing::Test {
 protected:
  Terrain() {
    root.setPosition({400, -30, 250});
    root.setEulerAngles({3, 35, -2});
    root.setLocalScale({2.5f, 1.2f, 2.5f});
    add("terrain", &root, testing::gridMesh(96, -48, -48, 1, height), {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    // A sub-area lifted a little above the terrain, as the editions' detailed models are.
    add("sub-area", &root, testing::gridMesh(20, -5, -5, 0.5f, [](float x, float z) { return height(x, z) + 0.4f; }),
        {10, 0.2f, -12}, {0, 15, 0}, {1, 1, 1});
    // A second piece on its own, turned over and stretched.
    add("island", nullptr, testing::gridMesh(32, -16, -16, 1.5f, height), {520, 10, 180},
        {170, 0, 20}, {1, 3, 0.7f});
  }

  void add(const std::string& name, Object* parent, std::shared_ptr<Mesh> mesh, Vec3 pos, Vec3 euler, Vec3 scale) {
    Object& o = scene.create(name, parent);
    o.setLocalPosition(pos);
    o.setLocalEulerAngles(euler);
    o.setLocalScale(scale);
    o.add<MeshCollider>().mesh = mesh;
    pieces.push_back({&o, std::make_unique<bvh::TriangleBvh>(mesh->vertices.data(), mesh->indices)});
  }

  // The nearest piece by Embree, collider by collider: each takes the ray into its space by
  // the same matrix as the BVH below (the scene cast's instances invert theirs themselves).
  bool castEmbree(const Ray& ray, RaycastHit& hit) const {
    bool any = false;
    float best = kInfinity;
    for (const Piece& p : pieces)
      if (p.object->get<MeshCollider>()->raycast(ray, hit, best)) {
        best = hit.distance;
        any = true;
      }
    return any;
  }

  // The nearest piece by the BVH, each ray taken into the piece's space as the engine does.
  bool castBvh(const Ray& ray, RaycastHit& hit) const {
    bool any = false;
    float best = kInfinity;
    for (const Piece& p : pieces) {
      const Mat4& toLocal = p.object->worldToLocal();
      bvh::TriangleHit h;
      if (!p.tree->intersect(physics::transformPoint(toLocal, ray.origin),
                             physics::transformVector(toLocal, ray.direction), best, h))
        continue;
      best = h.t;
      hit.distance = h.t;
      hit.point = ray.getPoint(h.t);
      hit.normal = physics::normalToWorld(toLocal, h.normal);
      hit.object = p.object;
      any = true;
    }
    return any;
  }

  // Hit for hit; onEdge: the drop lands on a shared edge, where either triangle may answer.
  void compare(const std::vector<Ray>& rays, const char* what, bool onEdge, int& hits) {
    int mismatches = 0;
    for (size_t i = 0; i < rays.size() && mismatches < 5; ++i) {
      RaycastHit e, b;
      const bool he = castEmbree(rays[i], e), hb = castBvh(rays[i], b);
      const std::string at = std::string(what) + " ray " + std::to_string(i);
      if (he != hb) {
        ADD_FAILURE() << at << ": Embree " << he << ", BVH " << hb;
        ++mismatches;
        continue;
      }
      if (!he) continue;
      ++hits;
      const float tol = 2e-5f * std::fmax(1.0f, e.distance);
      const bool same = e.object == b.object && std::fabs(e.distance - b.distance) <= tol &&
                        (e.point - b.point).magnitude() <= tol &&
                        (onEdge || (e.normal - b.normal).magnitude() <= 1e-5f);
      if (!same) {
        ADD_FAILURE() << at << ": Embree " << e.object->name << " at " << e.distance << " n (" << e.normal.x << ", "
                      << e.normal.y << ", " << e.normal.z << "), BVH " << b.object->name << " at " << b.distance
                      << " n (" << b.normal.x << ", " << b.normal.y << ", " << b.normal.z << ")";
        ++mismatches;
      }
    }
  }

  Scene scene;
  Object& root = scene.create("root");
  std::vector<Piece> pieces;
};

TEST_F(Terrain, BothBackendsFindTheSameHits) {
  std::mt19937 rng(20241224);
  std::uniform_real_distribution<float> u(-1, 1);
  std::vector<Ray> oblique, below, drops;
  for (int i = 0; i < 6000; ++i) {
    const Vec3 aim = root.transformPoint({55 * u(rng), 3 * u(rng), 55 * u(rng)});
    const Vec3 from = aim + Vec3{200 * u(rng), 60 + 80 * u(rng), 200 * u(rng)};
    oblique.emplace_back(from, aim - from);
    below.emplace_back(aim - Vec3{30 * u(rng), 80, 30 * u(rng)}, Vec3{0.3f * u(rng), 1, 0.3f * u(rng)});
  }
  // Straight down the map root's up axis onto grid vertices, grid lines and cell diagonals.
  const Vec3 down = -root.up();
  for (int j = -40; j <= 40; j += 3)
    for (int i = -40; i <= 40; i += 3)
      for (Vec2 off : {Vec2{0, 0}, Vec2{0.5f, 0}, Vec2{0, 0.5f}, Vec2{0.5f, 0.5f}})
        drops.emplace_back(root.transformPoint({i + off.x, 100, j + off.y}), down);

  int hits = 0;
  compare(oblique, "oblique", false, hits);
  compare(below, "from below", false, hits);
  const int before = hits;
  compare(drops, "drop", true, hits);
  EXPECT_EQ(hits - before, static_cast<int>(drops.size())) << "every drop lands on the terrain";
  EXPECT_GT(hits, 9000) << "most rays must hit to show anything";
}

// The walk's any-hit answer agrees with the nearest-hit one, for every limit around it.
TEST_F(Terrain, AnyHitAgreesWithTheNearestHit) {
  const bvh::TriangleBvh& tree = *pieces.front().tree;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-1, 1);
  int hits = 0;
  for (int i = 0; i < 3000; ++i) {
    const Vec3 o{60 * u(rng), 20 + 10 * u(rng), 60 * u(rng)}, d{u(rng), -0.5f + 0.6f * u(rng), u(rng)};
    bvh::TriangleHit h;
    const bool hit = tree.intersect(o, d, kInfinity, h);
    EXPECT_EQ(tree.occluded(o, d, kInfinity), hit);
    if (!hit) continue;
    ++hits;
    EXPECT_TRUE(tree.occluded(o, d, h.t));
    EXPECT_FALSE(tree.occluded(o, d, h.t * 0.9999f)) << "nothing lies nearer than the nearest hit";
  }
  EXPECT_GT(hits, 1000);
}

}  // namespace
}  // namespace engine
