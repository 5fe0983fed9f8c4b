#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "shell/scenario/runner.hpp"

namespace {

// A parent with a non-trivial pose and a child, enough to see local and world values differ.
bool smallScene(engine::Scene& s, const std::string& tag, std::string*) {
  auto& cam = s.create("Main Camera");
  cam.tag = "MainCamera";
  cam.add<engine::Camera>();
  auto& root = s.create("Parent");
  root.tag = tag;
  auto& child = s.create("Child", &root);
  child.add<engine::LineRenderer>().setPositionCount(2);
  return true;
}

struct ScriptRun {
  bool ok;
  std::string out, error;
};

ScriptRun run(const std::string& script) {
  auto parsed = scenario::parseScript(script);
  if (!parsed.ok()) return {false, "", parsed.error};
  std::ostringstream out;
  scenario::RunOptions opts;
  opts.buildScene = smallScene;
  scenario::Runner r(opts, out);
  bool ok = r.run(parsed.commands);
  return {ok, out.str(), r.error()};
}

}  // namespace

TEST(ScenarioRunner, SetsAndDumpsTransformsThroughAParent) {
  ScriptRun r = run(
      "edition Test\n"
      "step 1\n"
      "set Parent.position [10, 0, 0]\n"
      "set Parent.localScale [2, 2, 2]\n"
      "set Parent.rotation [0, 90, 0]\n"
      "set Child.localPosition [0, 0, 1]\n"
      "dump Child.localPosition Child.position Parent.rotation\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto line = nlohmann::json::parse(r.out);
  EXPECT_EQ(line["frame"], 1);
  EXPECT_NEAR(line["time"].get<double>(), 1.0 / 60, 1e-9);
  // +z of the parent turned 90 degrees about y points along +x; scale 2 doubles the offset.
  auto v = line["values"];
  auto expectVec = [&](const char* name, std::array<float, 3> want) {
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(v[name][i].get<float>(), want[i], 1e-4f) << name;
  };
  expectVec("Child.localPosition", {0, 0, 1});
  expectVec("Child.position", {12, 0, 0});
  expectVec("Parent.rotation", {0, 90, 0});
  // The names come back in the order asked.
  EXPECT_LT(r.out.find("Child.localPosition"), r.out.find("Parent.rotation"));
}

TEST(ScenarioRunner, LinePointsAndWidthRoundTrip) {
  ScriptRun r = run(
      "step\n"
      "set Child.points [[1, 2, 3], [4, 5, 6.5]]\n"
      "set Child.width 7\n"
      "dump Child.points Child.width Child.active\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_NE(r.out.find("\"Child.points\":[[1,2,3],[4,5,6.5]],\"Child.width\":[7,7],\"Child.active\":true"),
            std::string::npos)
      << r.out;
}

TEST(ScenarioRunner, UnknownNamesStopTheRunNamingThem) {
  struct Case {
    const char* script;
    const char* needle;
  } cases[] = {
      {"step\ndump Nobody.position\n", "unknown object 'Nobody'"},
      {"step\ndump Child.wobble\n", "unknown name 'Child.wobble'"},
      {"step\ndump NoSuchClass.field\n", "unknown name 'NoSuchClass.field'"},
      {"step\ndump Child/NoSuchClass.field\n", "has no NoSuchClass"},
      {"step\ndump Child.text\n", "has no text"},
      {"step\nset Child.position [1, 2]\n", "bad value for 'Child.position'"},
      {"step\nedition Vaaro\n", "must come before the first step"},
  };
  for (const auto& c : cases) {
    ScriptRun r = run(c.script);
    EXPECT_FALSE(r.ok) << c.script;
    EXPECT_NE(r.error.find(c.needle), std::string::npos) << c.script << " -> " << r.error;
  }
}

TEST(ScenarioRunner, SettingsAreStoredAndDumped) {
  ScriptRun r = run(
      "setting-int kieli 2\n"
      "setting-str hotspottiedosto a b c\n"
      "step\n"
      "dump setting:kieli setting:hotspottiedosto setting:missing\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_NE(r.out.find("\"setting:kieli\":2,\"setting:hotspottiedosto\":\"a b c\",\"setting:missing\":null"),
            std::string::npos)
      << r.out;
}
