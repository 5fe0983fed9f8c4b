/*
 * Loads scenes from JSON documents and checks the objects, the meshes and the error reports,
 * including that a failed load leaves the scene as it was. Tests that need a heightmap write a
 * small grid through HeightmapFile and splice its path into the document, so that object has to
 * live until the load is done. Components that name the same mesh share it, and a region either
 * points into the whole grid's arrays or gets a mesh of its own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "engine/content/scene_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"

using nlohmann::json;

namespace {
// Each test writes its own file, removed when it ends: ctest runs this binary's tests side by
// side, and other checkouts' runs may share the temporary folder.
struct HeightmapFile {
  std::string path;
  HeightmapFile(int cols, int rows) {
    // current_test_info is null while no test runs, so this type can only be built inside a test
    // body.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    path = testing::TempDir() + "/hm_" + test->name() + "_" + std::to_string(getpid()) + ".r16";
    std::ofstream out(path, std::ios::binary);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        // Five columns give 0 to 4000; from column 66 on the value would no longer fit in 16 bits.
        uint16_t v = static_cast<uint16_t>(c * 1000);  // rises along x
        // Low byte first whatever the host's order: 3000 is 0x0BB8 and goes out as B8, 0B.
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
      }
  }
  ~HeightmapFile() { std::remove(path.c_str()); }
};
}  // namespace

TEST(Loader, RepeatSharedMeshesAndRegions) {
  HeightmapFile file(5, 5);
  const std::string& hm = file.path;
  // A sample of 1000 becomes height 1000 / 65535 * 65.535 = 1, and five samples over 40 units lie
  // 40 / 4 = 10 apart. Column c is therefore at local x = -20 + 10 * c with height c, which the
  // numbers below rely on.
  json doc = json::parse(R"({
    "meshes": {
      "t": {"heightmap": ")" + hm + R"(", "samples": [5, 5], "size": [40, 40], "height": [0, 65.535]},
      "part": {"heightmap": ")" + hm + R"(", "samples": [5, 5], "size": [40, 40], "height": [0, 65.535],
               "region": [2, 0, 4, 4]}
    },
    "objects": [
      {"name": "root", "tag": "Vaaro", "position": [1, 2, 3], "children": [
        {"name": "ground", "components": [{"type": "MeshRenderer", "mesh": "t"}, {"type": "MeshCollider", "mesh": "t"}]},
        {"name": "half", "components": [{"type": "MeshCollider", "mesh": "part"}]},
        {"name": "m{n}", "repeat": {"var": "n", "from": 1, "to": 3},
         "components": [{"type": "LineRenderer", "points": 201}, {"type": "TextMesh", "text": "no {n}"}]}
      ]}
    ]})");
  engine::Scene s;
  auto r = engine::loadSceneFromJson(s, doc, ".");
  ASSERT_TRUE(r.ok) << r.error;
  auto* ground = s.find("ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->get<engine::MeshRenderer>()->mesh, ground->get<engine::MeshCollider>()->mesh);
  EXPECT_EQ(s.find("root")->tag, "Vaaro");
  EXPECT_EQ(s.find("m3")->get<engine::TextMesh>()->text, "no 3");
  EXPECT_EQ(s.find("m2")->get<engine::LineRenderer>()->positionCount(), 201);
  EXPECT_EQ(s.find("m4"), nullptr);
  // The region keeps the whole grid's coordinates: x 0..20 of -20..20, heights 2..4 (times 1000 / 1000).
  auto part = s.find("half")->get<engine::MeshCollider>()->mesh;
  // The region's corners are inclusive: columns 2 to 4 by rows 0 to 4 is 3 x 5 = 15 vertices.
  EXPECT_EQ(part->vertices.size(), 15u);
  EXPECT_FLOAT_EQ(part->boundsMin.x, 0);
  EXPECT_FLOAT_EQ(part->boundsMax.x, 20);
  EXPECT_FLOAT_EQ(part->boundsMin.y, 2);
  // A vertical drop finds the height, and its normal points up.
  engine::RaycastHit hit;
  // World x 11 minus the root's 1 is local x 10, which ground and half both cover at the same
  // height, so it does not matter which collider is hit.
  ASSERT_TRUE(engine::physics::raycast(s, engine::Ray({1 + 10, 100, 3}, {0, -1, 0}), hit));
  EXPECT_NEAR(hit.point.y, 2 + 3.0f, 1e-3f);  // x = 10 is sample 3 (height 3) plus the root's 2
  EXPECT_GT(hit.normal.y, 0.5f);
}

// Regions of whole rows of a grid the table also names whole share its arrays; any other
// region is built on its own.
TEST(Loader, RegionsOfANamedWholeGridAreBlocksOfIt) {
  HeightmapFile file(5, 5);
  const std::string& hm = file.path;
  const std::string grid = R"("heightmap": ")" + hm + R"(", "samples": [5, 5], "size": [40, 40], "height": [0, 65.535])";
  // north and east cut the grid that t names whole; other covers whole rows too, but its center
  // moves it, so no whole grid in the table matches it.
  json doc = json::parse(R"({"meshes": {
      "north": {)" + grid + R"(, "region": [0, 2, 4, 4]},
      "t": {)" + grid + R"(},
      "east": {)" + grid + R"(, "region": [2, 0, 4, 4]},
      "other": {)" + grid + R"(, "center": [1, 0], "region": [0, 0, 4, 2]}},
    "objects": [{"name": "a", "components": [{"type": "MeshRenderer", "mesh": "north"},
                                            {"type": "MeshCollider", "mesh": "t"}]},
                {"name": "b", "components": [{"type": "MeshRenderer", "mesh": "east"}]},
                {"name": "c", "components": [{"type": "MeshRenderer", "mesh": "other"}]}]})");
  engine::Scene s;
  auto r = engine::loadSceneFromJson(s, doc, ".");
  ASSERT_TRUE(r.ok) << r.error;
  auto whole = s.find("a")->get<engine::MeshCollider>()->mesh;
  auto north = s.find("a")->get<engine::MeshRenderer>()->mesh;
  ASSERT_TRUE(north->isBlock());
  // Row 2 starts at vertex 2 x 5 = 10. The block's two rows of four cells hold 2 x 4 x 2 = 16
  // triangles, and its z begins at -20 + 2 x 10 = 0.
  EXPECT_EQ(north->view().vertices.data(), whole->vertices.data() + 10);
  EXPECT_EQ(north->triangleCount(), 16u);
  EXPECT_FLOAT_EQ(north->boundsMin.z, 0);
  EXPECT_FALSE(s.find("b")->get<engine::MeshRenderer>()->mesh->isBlock());  // not whole rows
  EXPECT_FALSE(s.find("c")->get<engine::MeshRenderer>()->mesh->isBlock());  // another grid's place
}

TEST(Loader, ErrorsNameTheObjectAndTheProblem) {
  HeightmapFile file(5, 5);
  const std::string& hm = file.path;
  // The file holds 5 x 5 x 2 = 50 bytes, while 9 x 9 samples need 162.
  std::string shortMap = R"({"meshes": {"h": {"heightmap": ")" + hm + R"(", "samples": [9, 9]}},
      "objects": [{"name": "a", "components": [{"type": "MeshRenderer", "mesh": "h"}]}]})";
  struct Case {
    std::string doc;
    const char* needle;
  } cases[] = {
      {R"({"objects": [{"name": "a{n}", "repeat": {"var": "n", "from": 1, "to": 1000},
          "children": [{"name": "b{m}", "repeat": {"var": "m", "from": 1, "to": 1000}}]}]})",
       "more than 200000 objects"},
      {shortMap, "is shorter than 9 x 9 samples"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Wobbler"}]}]})", "object 'a': unknown component type 'Wobbler'"},
      {R"({"objects": [{"name": "a", "components": [{"type": "MeshCollider", "mesh": "x"}]}]})", "no mesh named 'x'"},
      {R"({"objects": [{"name": "a", "position": [1, 2]}]})", "field 'position' must be [x, y, z]"},
      {R"({"objects": [{"tag": "a"}]})", "without a \"name\""},
      {R"({"objects": [{"name": "sun", "components": [{"type": "Light", "ambient": 1.5}]}]})",
       "field 'ambient' must be from 0 to 1"},
      {R"({"meshes": {"h": {"heightmap": "/nonexistent.r16", "samples": [3, 3]}},
          "objects": [{"name": "a", "components": [{"type": "MeshCollider", "mesh": "h"}]}]})", "cannot read heightmap"},
  };
  for (const auto& c : cases) {
    engine::Scene s;
    // An object made beforehand shows whether a failed load removes only its own; comparing the
    // address below proves it is the same object and not a new one of that name.
    auto& kept = s.create("kept");
    engine::LogCapture log(true);
    auto r = engine::loadSceneFromJson(s, json::parse(c.doc), ".");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.needle), std::string::npos) << r.error;
    EXPECT_TRUE(log.contains(c.needle));
    // A failed load leaves the scene as it was.
    ASSERT_EQ(s.objects().size(), 1u) << c.doc;
    EXPECT_EQ(s.objects()[0].get(), &kept);
  }
  // Objects built before the bad one go too, with their children.
  engine::Scene s;
  auto r = engine::loadSceneFromJson(s, json::parse(R"({"objects": [
      {"name": "ok", "children": [{"name": "kid"}]},
      {"name": "bad", "children": [{"name": "x{n}", "repeat": {"from": 1, "to": 2}, "scale": "big"}]}]})"), ".");
  EXPECT_FALSE(r.ok);
  // The repeat names no var, yet {n} is replaced: the message has the expanded name x1.
  EXPECT_NE(r.error.find("object 'x1'"), std::string::npos) << r.error;
  EXPECT_TRUE(s.objects().empty());
  r = engine::loadScene(s, "/nonexistent/scene.json");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("/nonexistent/scene.json"), std::string::npos);
}
