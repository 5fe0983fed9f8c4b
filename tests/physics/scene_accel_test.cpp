// The scene-wide and list casts against a collider-by-collider reference over many random
// rays, while colliders are switched, objects moved, re-parented, (de)activated, added and
// destroyed between the casts: the acceleration structure must never lag the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"
#include "fixtures.hpp"
#include "tests/alloc_count/alloc_count.hpp"

namespace engine {
namespace {

// What a scan in attach order finds: the best so far bounds the next, an equal distance
// goes to the later collider.
bool reference(const std::vector<Collider*>& cs, const Ray& ray, RaycastHit& hit, float maxDistance) {
  bool any = false;
  RaycastHit h;
  for (const Collider* c : cs)
    if (c && c->raycast(ray, h, maxDistance)) {
      hit = h;
      maxDistance = h.distance;
      any = true;
    }
  return any;
}

// Sphere and box hits are the colliders' own to the last bit; a mesh hit passes through
// Embree's instance transform and agrees to float rounding.
void expectSame(const RaycastHit& a, const RaycastHit& b, const std::string& what) {
  const bool mesh = dynamic_cast<const MeshCollider*>(b.collider) != nullptr;
  const float tol = mesh ? 2e-5f * std::fmax(1.0f, b.distance) : 0.0f;
  if (a.collider != b.collider) {
    // Only a near tie may go either way.
    EXPECT_NEAR(a.distance, b.distance, 2e-5f * std::fmax(1.0f, b.distance)) << what << ": another collider";
    return;
  }
  EXPECT_EQ(a.object, b.object) << what;
  EXPECT_NEAR(a.distance, b.distance, tol) << what;
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(a.point[i], b.point[i], tol) << what;
    EXPECT_NEAR(a.normal[i], b.normal[i], mesh ? 1e-5f : 0.0f) << what;
  }
}

// A terrain under a turned, scaled map root, markers (spheres) on it, a few crates (boxes)
// and a second terrain piece that starts disabled, as the editions' sub-areas do.
class World : public ::testing::Test {
 protected:
  World() {
    root.setPosition({30, -5, 12});
    root.setEulerAngles({0, 25, 0});
    root.setLocalScale({1.5f, 1, 1.5f});
    auto& t = ground.add<MeshCollider>();
    t.mesh = testing::gridMesh(24, -12, -12, 1, [](float x, float z) { return 0.2f * x - 0.15f * z + std::sin(x); });
    auto& p = piece.add<MeshCollider>();
    p.mesh = testing::gridMesh(6, -3, -3, 1, [](float x, float z) { return 2 + 0.1f * x * z; });
    p.enabled = false;
    piece.setLocalPosition({5, 0, -4});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-11, 11);
    for (int i = 0; i < 40; ++i) {
      Object& m = scene.create("marker" + std::to_string(i), i % 2 ? &root : nullptr);
      m.setPosition(root.transformPoint({u(rng), 3, u(rng)}));
      auto& s = m.add<SphereCollider>();
      s.radius = 0.4f + 0.05f * static_cast<float>(i % 5);
      s.enabled = i % 3 != 0;  // a third start switched off, as unfilled markers do
      markers.push_back(&m);
    }
    for (int i = 0; i < 6; ++i) {
      Object& c = scene.create("crate" + std::to_string(i), &root);
      c.setLocalPosition({u(rng), 1.5f, u(rng)});
      c.setLocalEulerAngles({0, 17.0f * static_cast<float>(i), 5});
      c.add<BoxCollider>().size = {1.5f, 1, 0.7f};
      crates.push_back(&c);
    }
  }

  std::vector<Ray> rays(unsigned seed) const {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<Ray> out;
    for (int i = 0; i < 600; ++i) {
      // Half aimed at the model from above and around, half straight down onto it.
      const Vec3 aim = root.transformPoint({12 * u(rng), 2 * u(rng), 12 * u(rng)});
      const Vec3 from = i % 2 ? aim + Vec3{0, 60, 0} : aim + Vec3{40 * u(rng), 30 + 20 * u(rng), 40 * u(rng)};
      out.emplace_back(from, aim - from);
    }
    return out;
  }

  // Every ray: the scene cast, a limited one, every hit, and a list cast, against the scan.
  int agree(const std::string& step, unsigned seed) {
    int hits = 0;
    const std::vector<Collider*> list = {ground.get<Collider>(), crates[1]->get<Collider>(),
                                         markers[4]->get<Collider>(), piece.get<Collider>()};
    for (const Ray& r : rays(seed)) {
      RaycastHit a, b;
      const bool got = physics::raycast(scene, r, a), want = reference(scene.colliders(), r, b, kInfinity);
      EXPECT_EQ(got, want) << step;
      if (got != want) return hits;
      if (want) {
        ++hits;
        expectSame(a, b, step);
        // Cut just short of the nearest hit: what lies nearer (nothing) or a farther miss.
        const float cut = b.distance * 0.999f;
        const bool gotCut = physics::raycast(scene, r, a, cut), wantCut = reference(scene.colliders(), r, b, cut);
        EXPECT_EQ(gotCut, wantCut) << step << " (limited)";
        if (gotCut && wantCut) expectSame(a, b, step + " (limited)");
      }
      const bool gotList = physics::raycast(list, r, a), wantList = reference(list, r, b, kInfinity);
      EXPECT_EQ(gotList, wantList) << step << " (list)";
      if (gotList && wantList) expectSame(a, b, step + " (list)");

      std::vector<RaycastHit> all = physics::raycastAll(scene, r), each;
      for (const Collider* c : scene.colliders())
        if (c->raycast(r, b, kInfinity)) each.push_back(b);
      std::stable_sort(each.begin(), each.end(), [](auto& x, auto& y) { return x.distance < y.distance; });
      EXPECT_EQ(all.size(), each.size()) << step << " (all)";
      if (all.size() != each.size()) return hits;
      for (size_t i = 0; i < all.size(); ++i) expectSame(all[i], each[i], step + " (all)");
    }
    EXPECT_GT(hits, 0) << step;
    return hits;
  }

  Scene scene;
  Object& root = scene.create("root");
  Object& ground = scene.create("ground", &root);
  Object& piece = scene.create("piece", &root);
  std::vector<Object*> markers, crates;
};

TEST_F(World, CastsMatchTheScanThroughEveryKindOfChange) {
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"as built", [] {}},
      {"markers switched", [&] {
         for (size_t i = 0; i < markers.size(); i += 2) {
           auto* c = markers[i]->get<SphereCollider>();
           c->enabled = !c->enabled;
         }
       }},
      {"sub-area on, terrain off", [&] {
         piece.get<Collider>()->enabled = true;
         ground.get<Collider>()->enabled = false;
       }},
      {"sub-area's mesh taken away", [&] { piece.get<MeshCollider>()->mesh = nullptr; }},
      {"terrain back", [&] { ground.get<Collider>()->enabled = true; }},
      {"sub-area's mesh given back", [&] {
         piece.get<MeshCollider>()->mesh =
             testing::gridMesh(6, -3, -3, 1, [](float x, float z) { return 2 + 0.1f * x * z; });
       }},
      {"map root moved and turned", [&] {
         root.setPosition({-8, 3, 40});
         root.setEulerAngles({4, -60, 2});
       }},
      {"one marker dragged", [&] { markers[5]->setPosition(root.transformPoint({1, 2.5f, 1})); }},
      {"crate re-parented to the world", [&] { crates[2]->setParent(nullptr); }},
      {"marker re-parented under a crate", [&] { markers[7]->setParent(crates[3]); }},
      {"crate deactivated", [&] { crates[3]->setActive(false); }},
      {"map root deactivated", [&] { root.setActive(false); }},
      {"map root active again, rescaled", [&] {
         root.setActive(true);
         root.setLocalScale({2, 0.5f, 1});
       }},
      {"collider added", [&] {
         Object& b = scene.create("late ball", &root);
         b.setLocalPosition({0, 4, 0});
         b.add<SphereCollider>().radius = 3;
       }},
      {"objects destroyed", [&] { scene.destroy(std::vector<Object*>{crates[0], markers[1], markers[2]}); }},
  };
  unsigned seed = 1;
  int hits = 0;
  for (const auto& [what, change] : steps) {
    change();
    hits += agree(what, seed++);
  }
  EXPECT_GT(hits, 4000) << "the rays must mostly hit to show anything";
}

// A marker that beats in size and one switched off and on again, as open markers and category
// menus do while the view rests: each change relists the structure, and after the first round
// that costs no allocation, through the stale scans and the sweep's rebuild alike.
TEST_F(World, ResizedAndReswitchedMarkersRecastWithoutAllocating) {
  const std::vector<Ray> rs = rays(3);
  RaycastHit hit;
  int hits = 0;
  long ennen = 0;
  for (int round = 0; round < 8; ++round) {
    if (round == 2) ennen = alloc_count::varauksia();
    const float s = round % 2 ? 1.5f : 1.0f;
    markers[3]->setLocalScale({s, s, 1});
    auto* c = markers[4]->get<SphereCollider>();
    c->enabled = !c->enabled;
    for (size_t i = 0; i < 200; ++i) hits += physics::raycast(scene, rs[i], hit) ? 1 : 0;
  }
  EXPECT_EQ(alloc_count::varauksia() - ennen, 0);
  EXPECT_GT(hits, 0);
}

// Many distinct lists, more than the cache holds bits for: each still casts only its own.
TEST_F(World, ManyListsKeepTheirMembers) {
  std::vector<std::vector<Collider*>> lists;
  for (size_t i = 0; i + 1 < markers.size(); ++i)
    lists.push_back({markers[i]->get<Collider>(), markers[i + 1]->get<Collider>(), ground.get<Collider>()});
  const auto rs = rays(99);
  for (int round = 0; round < 2; ++round)
    for (size_t k = 0; k < lists.size(); ++k)
      for (size_t i = k; i < rs.size(); i += 37) {
        RaycastHit a, b;
        const bool got = physics::raycast(lists[k], rs[i], a), want = reference(lists[k], rs[i], b, kInfinity);
        ASSERT_EQ(got, want) << "list " << k;
        if (want) expectSame(a, b, "list " + std::to_string(k));
      }
}

// Long runs of rays from one origin (a screen's rays) and along one direction (drops onto
// the terrain), as the casts group them: from above, from beside the model, from inside a
// marker, with directions all round, straight down and slanted, while markers move between
// runs and one marker grows over the whole model.
TEST_F(World, RunsFromOneOriginOrAlongOneDirectionMatchTheScan) {
  const std::vector<Collider*> list = {ground.get<Collider>(), markers[4]->get<Collider>(),
                                       markers[8]->get<Collider>(), crates[1]->get<Collider>()};
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-1, 1);
  int hits = 0;
  auto check = [&](const Ray& r, const std::string& what) {
    RaycastHit a, b;
    const bool got = physics::raycast(scene, r, a), want = reference(scene.colliders(), r, b, kInfinity);
    EXPECT_EQ(got, want) << what;
    if (got && want) {
      ++hits;
      expectSame(a, b, what);
    }
    const bool gotList = physics::raycast(list, r, a), wantList = reference(list, r, b, kInfinity);
    EXPECT_EQ(gotList, wantList) << what << " (list)";
    if (gotList && wantList) expectSame(a, b, what + " (list)");
  };
  // A point just inside or outside a random marker's outline as seen from `from` along view.
  auto rim = [&](Vec3 from, Vec3 view) {
    const auto& s = *markers[rng() % markers.size()]->get<SphereCollider>();
    const Vec3 c = s.object().transformPoint(s.center);
    const Vec3 side = Vec3::cross(c - from, view + Vec3{u(rng), u(rng), u(rng)}).normalized();
    const Vec3 sc = s.object().lossyScale();
    const float r = s.radius * std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)});
    return c + side * (r * (1 + 0.04f * u(rng)));
  };
  auto fromOrigin = [&](Vec3 origin, const std::string& what) {
    for (int i = 0; i < 400; ++i) {
      // At the model as a screen sees it, at a marker's rim, or anywhere round.
      Vec3 aim = root.transformPoint({12 * u(rng), 2 * u(rng), 12 * u(rng)});
      if (i % 3 == 1) aim = rim(origin, aim - origin);
      if (i % 5 == 4) aim = origin + Vec3{u(rng), u(rng), u(rng)};
      check(Ray(origin, aim - origin), what);
    }
  };
  auto alongDirection = [&](Vec3 dir, const std::string& what) {
    for (int i = 0; i < 400; ++i) {
      Vec3 aim = root.transformPoint({14 * u(rng), 0, 14 * u(rng)});
      if (i % 3 == 1) aim = rim(aim - dir.normalized() * 40, dir);
      check(Ray(aim - dir.normalized() * 40, dir), what);
    }
  };
  const Vec3 inside = markers[5]->get<SphereCollider>()->object().position();
  markers[5]->get<SphereCollider>()->enabled = true;
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"as built", [] {}},
      {"markers moved", [&] {
         for (size_t i = 0; i < markers.size(); i += 3) markers[i]->setPosition(markers[i]->position() + Vec3{1.5f, 0, -1});
       }},
      {"map root turned", [&] { root.setEulerAngles({3, 70, -2}); }},
      {"one marker over the whole model", [&] {
         markers[10]->get<SphereCollider>()->radius = 40;  // read when it moves
         markers[10]->setPosition(markers[10]->position() + Vec3{0, 0.5f, 0});
       }},
  };
  for (const auto& [what, change] : steps) {
    change();
    const std::string step = what;
    fromOrigin(root.transformPoint({0, 30, -25}), step + ", from above");
    fromOrigin(root.transformPoint({-30, 1, 3}), step + ", from beside");
    fromOrigin(inside, step + ", from inside a marker");
    alongDirection({0, -1, 0}, step + ", straight down");
    alongDirection({0.3f, -1, 0.2f}, step + ", slanted");
  }
  EXPECT_GT(hits, 4000) << "the rays must mostly hit to show anything";
}

// Rays of a run try their cell's markers before the ground, also where many overlap (a far
// camera scales markers up): with a limit at the nearest hit (inclusive), just short of
// it, or short of a marker standing in front of the ground, each still answers as the scan
// does, from outside the markers and from inside some of them.
TEST_F(World, LimitedRunsMatchTheScan) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1, 1);
  int cut = 0;
  auto runs = [&](const std::string& what) {
    const Vec3 eye = root.transformPoint({0, 30, -25});
    std::vector<Ray> rs;
    for (int i = 0; i < 300; ++i) {
      const Vec3 aim = root.transformPoint({12 * u(rng), 2 * u(rng), 12 * u(rng)});
      rs.emplace_back(eye, aim - eye);
    }
    for (int i = 0; i < 300; ++i) rs.emplace_back(root.transformPoint({13 * u(rng), 9, 13 * u(rng)}), Vec3{0, -1, 0});
    for (const Ray& r : rs) {
      RaycastHit nearest;
      if (!reference(scene.colliders(), r, nearest, kInfinity)) continue;
      for (const float limit : {nearest.distance, nearest.distance * 0.999f, nearest.distance * 0.5f}) {
        RaycastHit a, b;
        const bool got = physics::raycast(scene, r, a, limit), want = reference(scene.colliders(), r, b, limit);
        ASSERT_EQ(got, want) << what << ", limit " << limit;
        if (want) expectSame(a, b, what);
        cut += !want;
      }
    }
  };
  runs("as built");
  for (Object* m : markers) {
    auto* s = m->get<SphereCollider>();
    s->enabled = true;
    s->radius *= 8;  // read when it moves
    m->setPosition(m->position() + Vec3{0, 0.25f, 0});
  }
  runs("markers grown over each other");
  EXPECT_GT(cut, 600) << "the limits must cut rays short to show anything";
}

TEST(SceneCast, LimitIsInclusiveAndEitherOfTwoCoincidentMeshesAnswers) {
  Scene scene;
  auto mesh = testing::quadMesh();
  Object& a = scene.create("a");
  Object& b = scene.create("b");
  a.add<MeshCollider>().mesh = mesh;
  b.add<MeshCollider>().mesh = mesh;
  const Ray down({0.3f, 5, 0.2f}, {0, -1, 0});
  RaycastHit hit;
  ASSERT_TRUE(physics::raycast(scene, down, hit, 5));
  EXPECT_TRUE(hit.object == &a || hit.object == &b);
  EXPECT_NEAR(hit.distance, 5, 1e-5f);
  EXPECT_FALSE(physics::raycast(scene, down, hit, 4.99f));
  b.setPosition({0, 1, 0});
  ASSERT_TRUE(physics::raycast(scene, down, hit));
  EXPECT_EQ(hit.object, &b);
}

}  // namespace
}  // namespace engine
