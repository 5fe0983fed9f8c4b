#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/components.hpp"
#include "engine/scene/found_object.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/scene.hpp"

using engine::Quat;
using engine::Scene;
using engine::Space;
using engine::Vec3;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, EulerRoundTripsAndReportsIn0To360) {
  struct Case {
    Vec3 in, out;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},          {{30, 40, 50}, {30, 40, 50}},    {{-10, -20, -30}, {350, 340, 330}},
      {{0, 450, 0}, {0, 90, 0}},       {{80, 200, 10}, {80, 200, 10}},  {{270, 10, 0}, {270, 10, 0}},
      {{45, 0, 180}, {45, 0, 180}},    {{89.9f, 30, 20}, {89.9f, 30, 20}}, {{-89.9f, 10, 5}, {270.1f, 10, 5}},
  };
  for (const auto& c : cases) expectNear(Quat::fromEuler(c.in).eulerAngles(), c.out, 2e-3f);
  // Gimbal lock: the same rotation comes back, the z turn folded into y.
  for (Vec3 e : {Vec3{90, 30, 20}, Vec3{-90, 10, 5}}) {
    Quat q = Quat::fromEuler(e);
    Vec3 back = q.eulerAngles();
    EXPECT_TRUE(Quat::fromEuler(back) == q) << e.x << " " << e.y << " " << e.z;
    EXPECT_NEAR(back.x, e.x < 0 ? 270 : 90, 1e-3f);
  }
}

TEST(Math, LeftHandedTurnsAndEulerOrder) {
  expectNear(Quat::angleAxis(90, Vec3::up()) * Vec3::forward(), Vec3::right());
  expectNear(Quat::angleAxis(90, Vec3::right()) * Vec3::up(), Vec3::forward());
  // z first, then x, then y.
  Quat q = Quat::fromEuler(90, 90, 90);
  Quat manual = Quat::angleAxis(90, Vec3::up()) * Quat::angleAxis(90, Vec3::right()) * Quat::angleAxis(90, Vec3::forward());
  EXPECT_TRUE(q == manual);
  expectNear(Quat::lookRotation({1, 0, 0}) * Vec3::forward(), {1, 0, 0});
}

TEST(Scene, OwnAxisAndWorldTurnsDiffer) {
  Scene s;
  auto& o = s.create("o");
  o.setEulerAngles({0, 90, 0});
  o.rotate({90, 0, 0}, Space::Self);  // tilt about its own x, which now points along world -z
  expectNear(o.forward(), {0, -1, 0});
  auto& w = s.create("w");
  w.setEulerAngles({0, 90, 0});
  w.rotate({90, 0, 0}, Space::World);  // about world x: its forward (+x) stays put
  expectNear(w.forward(), {1, 0, 0});
}

TEST(Scene, ReparentingKeepsTheWorldPoseUnderNonUniformScale) {
  Scene s;
  auto& parent = s.create("parent");
  parent.setPosition({5, -2, 7});
  parent.setEulerAngles({10, 35, 0});
  parent.setLocalScale({2, 1, 0.5f});
  auto& child = s.create("child");
  child.setPosition({1, 2, 3});
  child.setEulerAngles({0, 20, 0});
  Quat before = child.rotation();
  child.setParent(&parent);
  expectNear(child.position(), {1, 2, 3});
  EXPECT_TRUE(child.rotation() == before);
  expectNear(child.lossyScale(), {1, 1, 1});
  child.setParent(nullptr);
  expectNear(child.position(), {1, 2, 3});
  EXPECT_TRUE(child.rotation() == before);
  // Without keeping the pose the local values stay and the world pose moves.
  child.setParent(&parent, false);
  expectNear(child.localPosition(), {1, 2, 3});
}

TEST(Scene, PointDirectionAndVectorConversions) {
  Scene s;
  auto& p = s.create("p");
  p.setPosition({10, 0, 0});
  p.setEulerAngles({0, 90, 0});
  p.setLocalScale({2, 2, 2});
  auto& c = s.create("c", &p);
  c.setLocalPosition({0, 0, 1});
  expectNear(c.position(), {12, 0, 0});
  expectNear(p.transformPoint({0, 0, 1}), {12, 0, 0});
  expectNear(p.inverseTransformPoint({12, 0, 0}), {0, 0, 1});
  expectNear(p.transformDirection({0, 0, 1}), {1, 0, 0});  // no scale
  expectNear(p.transformVector({0, 0, 1}), {2, 0, 0});     // scale, no position
  expectNear(p.inverseTransformVector({2, 0, 0}), {0, 0, 1});
  expectNear(p.inverseTransformDirection({1, 0, 0}), {0, 0, 1});
  uint64_t v = c.poseVersion();
  p.translate({0, 1, 0}, Space::World);
  EXPECT_NE(c.poseVersion(), v);  // a parent's move changes the child's pose
  expectNear(c.position(), {12, 1, 0});

  // Moving the parent under an ancestor that changed less often must still refresh the
  // child's cached matrices and give a version never seen before.
  auto& busy = s.create("busy");
  busy.setPosition({0, 0, 0});
  busy.setPosition({0, 0, 0});
  auto& quiet = s.create("quiet");
  quiet.setPosition({0, 100, 0});
  p.setParent(&busy, false);
  expectNear(c.position(), {12, 1, 0});
  uint64_t before = c.poseVersion();
  p.setParent(&quiet, false);
  EXPECT_GT(c.poseVersion(), before);
  expectNear(c.position(), {12, 101, 0});
}

TEST(Camera, ScreenRayAndWorldRoundTrip) {
  Scene s;
  auto& o = s.create("Main Camera");
  o.setPosition({100, 50, -20});
  o.setEulerAngles({30, 40, 0});
  auto& cam = o.add<engine::Camera>();
  cam.pixelWidth = 1080;
  cam.pixelHeight = 1920;
  for (Vec3 sp : {Vec3{540, 960, 10}, Vec3{0, 0, 250}, Vec3{1000, 100, 3000}}) {
    Vec3 w = cam.screenToWorldPoint(sp);
    expectNear(cam.worldToScreenPoint(w), sp, 0.05f * (1 + sp.z / 100));
    engine::Ray r = cam.screenPointToRay(sp);
    expectNear(r.origin, o.position());
    expectNear((w - r.origin).normalized(), r.direction, 1e-4f);
  }
  // The centre ray is the view axis, and z is depth along it.
  expectNear(cam.screenPointToRay({540, 960, 0}).direction, o.forward(), 1e-4f);
  EXPECT_NEAR(cam.worldToScreenPoint(o.position() + o.forward() * 77 + o.right() * 5).z, 77, 1e-3f);
  expectNear(cam.viewportToWorldPoint({0.5f, 0.5f, 10}), o.position() + o.forward() * 10);
  // A point on the top edge of the view stays there as the field of view changes.
  for (float fov : {90.f, 30.f, 60.f}) {
    cam.fieldOfView = fov;
    const Vec3 top = o.position() + o.forward() * 10 + o.up() * (10 * std::tan(fov * engine::kDeg2Rad / 2));
    EXPECT_NEAR(cam.worldToScreenPoint(top).y, 1920, 0.05f) << fov;
    expectNear(cam.screenToWorldPoint({540, 1920, 10}), top, 1e-3f);
  }
}

TEST(Scene, FindByExactNameAndColliders) {
  Scene s;
  auto& a = s.create("Button (1)");
  auto& b = s.create("Button (1)", &a);
  s.create("button (1)");
  EXPECT_EQ(s.find("Button (1)"), &a);
  EXPECT_EQ(s.find("Button (2)"), nullptr);
  a.add<engine::SphereCollider>();
  b.add<engine::BoxCollider>();
  EXPECT_EQ(a.colliders().size(), 1u);
  EXPECT_EQ(a.collidersInChildren().size(), 2u);
  s.destroy(a);
  EXPECT_EQ(s.find("Button (1)"), nullptr);
  EXPECT_EQ(s.objects().size(), 1u);
}

// A kept lookup answers as find does now: after a rename away, a destroy and a late creation.
TEST(Scene, FoundObjectFollowsRenamesDestroysAndLateObjects) {
  Scene s;
  engine::FoundObject kept("kuutio");
  EXPECT_EQ(kept.in(s), nullptr);
  auto& late = s.create("kuutio");  // no component: the structure stamp stays
  EXPECT_EQ(kept.in(s), &late);
  auto& second = s.create("kuutio");
  late.name = "vanha";
  EXPECT_EQ(kept.in(s), &second);
  s.destroy(second);
  EXPECT_EQ(kept.in(s), nullptr);
  Scene other;
  auto& there = other.create("kuutio");
  EXPECT_EQ(kept.in(other), &there);
}
