// Small meshes and checks shared by the physics tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/mesh.hpp"

namespace engine::testing {

// A grid of n x n cells in the local xz plane from (x0, z0) with the given spacing and
// height h(x, z). Triangles are wound clockwise seen from above, so faces point up.
template <class H>
std::shared_ptr<Mesh> gridMesh(int n, float x0, float z0, float spacing, H h) {
  auto m = std::make_shared<Mesh>();
  m->name = "grid";
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float x = x0 + i * spacing, z = z0 + j * spacing;
      m->vertices.push_back({x, h(x, z), z});
    }
  auto at = [n](int i, int j) { return static_cast<uint32_t>(j * (n + 1) + i); };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      m->indices.insert(m->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
      m->indices.insert(m->indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    }
  return m;
}

// A flat 2 x 2 quad centred on the local origin, facing up.
inline std::shared_ptr<Mesh> quadMesh() {
  return gridMesh(1, -1, -1, 2, [](float, float) { return 0.0f; });
}

inline void expectNear(Vec3 actual, Vec3 expected, float tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

}  // namespace engine::testing
