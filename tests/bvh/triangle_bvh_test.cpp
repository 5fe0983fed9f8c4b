// The engine's own BVH on inputs that break naive builders and triangle tests: closed fans
// hit near their shared vertex and along their edges, stacks of coincident triangles,
// layouts that pull the surface-area heuristic into a deep tree, and flat triangles.
#include "engine/physics/bvh/triangle_bvh.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/bvh/build.hpp"

namespace engine::bvh {
namespace {

constexpr float kInf = INFINITY;

// A closed fan of n triangles around a centre vertex, a gentle height field (no slope
// above 0.4) so that steep rays see no silhouette edges.
struct Fan {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  explicit Fan(int n) {
    vertices.push_back({0.3f, 0.3f, -0.2f});
    for (int i = 0; i < n; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
      vertices.push_back({std::cos(a) * 1.7f, 0.2f * std::sin(3.0f * a), std::sin(a) * 1.3f});
    }
    for (int i = 0; i < n; ++i)
      indices.insert(indices.end(), {0u, uint32_t(1 + i), uint32_t(1 + (i + 1) % n)});
  }
};

TEST(TriangleBvh, RaysAtSharedVerticesAndEdgesNeverSlipThrough) {
  const Fan fan(9);
  const TriangleBvh tree(fan.vertices.data(), fan.indices);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1, 1);
  int fromBelow = 0;
  for (int i = 0; i < 20000; ++i) {
    // Aimed at the centre (give or take rounding), or at a point of a spoke.
    const Vec3 spoke = fan.vertices[1 + i % 9];
    const float s = i % 2 ? 0.0f : std::fabs(u(rng));
    const Vec3 aim = fan.vertices[0] + (spoke - fan.vertices[0]) * s * 0.999f;
    // Steeper than any slope of the fan, so the aimed point is the first one met.
    const float h = 10 + 30 * std::fabs(u(rng));
    Vec3 o = aim + Vec3{0.5f * h * u(rng), h, 0.5f * h * u(rng)};
    if (i % 3 == 0) {
      o.y = 2 * aim.y - o.y;  // two-sided: from below as well
      ++fromBelow;
    }
    TriangleHit hit;
    ASSERT_TRUE(tree.intersect(o, aim - o, kInf, hit)) << "ray " << i;
    EXPECT_NEAR(hit.t, 1, 1e-4f) << "ray " << i;
    // The normal follows the winding (clockwise seen from below), not the ray's side.
    EXPECT_LT(hit.normal.y, 0) << "ray " << i;
  }
  EXPECT_GT(fromBelow, 6000);
}

TEST(TriangleBvh, LimitsAndMissesOfOneTriangle) {
  const std::vector<Vec3> v{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  const TriangleBvh tree(v.data(), std::vector<uint32_t>{0, 1, 2});
  struct Case {
    const char* what;
    Vec3 o, d;
    float tMax;
    bool hit;
    float t;
  };
  const Case cases[] = {
      {"straight down", {0.25f, 2, 0.25f}, {0, -1, 0}, kInf, true, 2},
      {"unnormalised direction keeps its units", {0.25f, 2, 0.25f}, {0, -4, 0}, kInf, true, 0.5f},
      {"limit is inclusive", {0.25f, 2, 0.25f}, {0, -1, 0}, 2, true, 2},
      {"limit short of it", {0.25f, 2, 0.25f}, {0, -1, 0}, 1.99f, false, 0},
      {"pointing away", {0.25f, 2, 0.25f}, {0, 1, 0}, kInf, false, 0},
      {"beside it", {0.75f, 2, 0.75f}, {0, -1, 0}, kInf, false, 0},
      {"starting on it", {0.25f, 0, 0.25f}, {0, -1, 0}, kInf, false, 0},
      {"in its plane", {-1, 0, 0.25f}, {1, 0, 0}, kInf, false, 0},
      {"zero limit", {0.25f, 2, 0.25f}, {0, -1, 0}, 0, false, 0},
      {"NaN limit", {0.25f, 2, 0.25f}, {0, -1, 0}, NAN, false, 0},
  };
  for (const Case& c : cases) {
    TriangleHit hit;
    EXPECT_EQ(tree.intersect(c.o, c.d, c.tMax, hit), c.hit) << c.what;
    EXPECT_EQ(tree.occluded(c.o, c.d, c.tMax), c.hit) << c.what;
    if (c.hit) {
      EXPECT_FLOAT_EQ(hit.t, c.t) << c.what;
    }
  }
}

// Each triangle i of a row is the only one on its own vertical line: every drop must find
// exactly it, however the builder had to split the row.
void expectEachFound(const std::vector<Vec3>& v, const std::vector<uint32_t>& idx, const std::vector<Vec3>& aims) {
  const TriangleBvh tree(v.data(), idx);
  ASSERT_EQ(tree.triangleCount(), idx.size() / 3);
  for (size_t i = 0; i < aims.size(); ++i) {
    TriangleHit hit;
    ASSERT_TRUE(tree.intersect(aims[i] + Vec3{0, 5, 0}, {0, -1, 0}, kInf, hit)) << i;
    EXPECT_EQ(hit.index, i);
  }
}

TEST(TriangleBvh, DeepAndCoincidentLayoutsStillFindEveryTriangle) {
  // Sizes growing geometrically: the heuristic peels one triangle off at a time, deeper
  // than the walk's stack unless the builder falls back to halving.
  std::vector<Vec3> v;
  std::vector<uint32_t> idx;
  std::vector<Vec3> aims;
  float x = 0;
  for (int i = 0; i < 400; ++i) {
    const float w = std::pow(1.06f, static_cast<float>(i)) * 1e-3f;
    const auto k = static_cast<uint32_t>(v.size());
    v.insert(v.end(), {{x, 0, 0}, {x, 0, w}, {x + w, 0, 0}});
    idx.insert(idx.end(), {k, k + 1, k + 2});
    aims.push_back({x + w / 4, 0, w / 4});
    x += w * 1.5f;
  }
  expectEachFound(v, idx, aims);

  // Hundreds of triangles with one centroid, beside a few ordinary ones.
  v.clear();
  idx.clear();
  aims.clear();
  for (int i = 0; i < 300; ++i) {
    const auto k = static_cast<uint32_t>(v.size());
    const float y = -0.001f * static_cast<float>(i);  // stacked, the first one on top
    v.insert(v.end(), {{0, y, 0}, {0, y, 1}, {1, y, 0}});
    idx.insert(idx.end(), {k, k + 1, k + 2});
  }
  TriangleBvh stack(v.data(), idx);
  TriangleHit hit;
  ASSERT_TRUE(stack.intersect({0.2f, 1, 0.2f}, {0, -1, 0}, kInf, hit));
  EXPECT_EQ(hit.index, 0u);
  ASSERT_TRUE(stack.intersect({0.2f, -1, 0.2f}, {0, 1, 0}, kInf, hit));
  EXPECT_EQ(hit.index, 299u);
}

TEST(TriangleBvh, FlatTrianglesAndEmptyInputHitNothing) {
  const std::vector<Vec3> v{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  const TriangleBvh flat(v.data(), std::vector<uint32_t>{0, 1, 2, 3, 4, 5});
  TriangleHit hit;
  for (Vec3 d : {Vec3{0, -1, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{0.3f, -1, 0.2f}})
    EXPECT_FALSE(flat.intersect(Vec3{0.5f, 0, -1} - d * 3, d, kInf, hit));
  const TriangleBvh none(v.data(), std::vector<uint32_t>{});
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(none.intersect({0, 1, 0}, {0, -1, 0}, kInf, hit));
  EXPECT_FALSE(none.occluded({0, 1, 0}, {0, -1, 0}, kInf));
}

}  // namespace
}  // namespace engine::bvh
