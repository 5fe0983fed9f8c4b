// Render cases: each folder under cases/ names a setup (a built-in scene, or a scenario script
// on a real edition, drawn after its last command) and the allowed difference; the frame drawn
// headless must match its expected.png. A failing case leaves actual.png and diff.png in the
// build tree. MAASTO_RENDER_UPDATE=1 writes expected.png instead (review it by eye).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/scene/components.hpp"
#include "engine/ui/ui_system.hpp"
#include "shell/render/renderer.hpp"
#include "shell/render/sample_scene.hpp"
#include "shell/render/screenshot.hpp"
#include "shell/scenario/editions.hpp"
#include "tests/render/headless_gl.hpp"
#include "tests/render/image_compare.hpp"

namespace fs = std::filesystem;
using namespace shell::render;

namespace {

// What a setup fills in. The frame input only points at both members, so this must outlive the
// render call.
struct CaseScene {
  engine::Scene scene;
  std::vector<engine::DrawItem> gui;
};

// A nullopt bg leaves the item without a background. Wrap and texture are not set here; callers
// set them on the item just pushed.
engine::DrawItem item(const char* kind, engine::GuiRect r, std::string text, std::optional<std::string> bg,
                      const char* align, engine::Color color = {1, 1, 1, 1}) {
  engine::DrawItem d;
  d.kind = kind;
  d.rect = r;
  d.text = std::move(text);
  d.background = std::move(bg);
  d.align = align;
  d.color = color;
  d.fontSize = 14;
  d.fontStyle = "normal";
  return d;
}

// Keyed by the "setup" value of case.json. The two ints are the frame's width and height, the same
// ones the target is bound with.
const std::map<std::string, std::function<void(CaseScene&, int, int)>>& setups() {
  static const std::map<std::string, std::function<void(CaseScene&, int, int)>> table = {
      {"sample",
       [](CaseScene& s, int w, int h) { buildSampleScene(s.scene, {129, 1000, w, h}); }},
      // The model turned and tilted as a gesture leaves it, under a GUI of every kind.
      {"sample-turned-gui",
       [](CaseScene& s, int w, int h) {
         buildSampleScene(s.scene, {129, 1000, w, h});
         // All four turn about the same point, not each about its own, so they keep their places
         // relative to each other.
         for (const char* name : {"Terrain", "Line", "Marker", "Label"})
           s.scene.find(name)->rotateAround({0, 0, 0}, engine::Vec3::up(), 40);
         s.gui.push_back(item("box", {10, 10, 250, 60}, "Mittaus: 1234 m", std::string("builtin/box"), "MiddleCenter"));
         s.gui.push_back(item("button", {10, 400, 120, 40}, "Kohdista", std::string("builtin/button"), "MiddleCenter"));
         s.gui.push_back(item("label", {140, 400, 120, 40}, "Pitkä teksti rivitetään kahdelle riville",
                              std::nullopt, "UpperLeft", {0, 0, 0, 1}));
         s.gui.back().wrap = true;
         s.gui.push_back(item("texture", {230, 80, 30, 30}, "", std::nullopt, "UpperLeft"));
         s.gui.back().texture = kSampleMarkerSprite;
       }},
  };
  return table;
}

// Folders without a case.json are passed over. Directory iteration has no fixed order, so the
// names are sorted to keep the test order stable.
std::vector<std::string> caseNames() {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(MAASTO_RENDER_CASES))
    if (fs::exists(e.path() / "case.json")) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// The scenario beside the case, run on the real edition scenes, then its frame as the
// desktop program would draw it.
void renderScenario(const fs::path& script, Image& actual) {
  std::ifstream in(script, std::ios::binary);
  ASSERT_TRUE(in) << "cannot read " << script;
  std::ostringstream text;
  text << in.rdbuf();
  auto parsed = scenario::parseScript(text.str());
  ASSERT_TRUE(parsed.ok()) << script << ": " << parsed.error;
  scenario::RunOptions opts = scenario::editionRunOptions();
  opts.screenshot = [](engine::Engine& eng, const std::string& path, std::string* error) {
    return renderScreenshot(eng, path, error);
  };
  // The case's own folder, so the result doesn't depend on where the test is started.
  opts.baseDir = script.parent_path().string();
  std::ostringstream dumps;
  scenario::Runner runner(opts, dumps);
  ASSERT_TRUE(runner.run(parsed.commands)) << script << ": " << runner.error();
  // A script can run without error and still start no scene, which would leave nothing to
  // dereference below.
  ASSERT_NE(runner.engine(), nullptr) << script << " never starts the scene";
  std::string error;
  ASSERT_TRUE(renderToImage(*runner.engine(), actual, &error)) << error;
}

void renderSetup(const nlohmann::json& desc, const fs::path& dir, Image& actual) {
  const int w = desc.value("width", 270), h = desc.value("height", 480);
  auto it = setups().find(desc.value("setup", ""));
  ASSERT_NE(it, setups().end()) << "unknown setup in " << dir / "case.json";

  // The context must be current before the renderer and the target make their GL objects.
  testGlContext();
  CaseScene s;
  it->second(s, w, h);
  RendererOptions opts;
  // Only the marker sprite has an image; any other name reports None, so no image file can alter
  // the picture.
  opts.imageLoader = [](const std::string& name, Image& out) {
    if (name != kSampleMarkerSprite) return ImageSource::None;
    out = sampleMarkerImage();
    return ImageSource::Packaged;
  };
  Renderer renderer(opts);
  ASSERT_TRUE(renderer.ok());
  OffscreenTarget target;
  ASSERT_TRUE(target.bind(w, h));
  renderer.render({&s.scene, &s.gui, nullptr, w, h});
  actual = target.read();
}

class RenderCase : public ::testing::TestWithParam<std::string> {};

// Renders the case, then either rewrites its expected image or compares with it. A "scenario" key
// wins over "setup", and the width and height in case.json are then not read.
TEST_P(RenderCase, MatchesExpectedImage) {
  const fs::path dir = fs::path(MAASTO_RENDER_CASES) / GetParam();
  nlohmann::json desc = nlohmann::json::parse(std::ifstream(dir / "case.json"));
  Image actual;
  if (desc.contains("scenario"))
    renderScenario(dir / desc["scenario"].get<std::string>(), actual);
  else
    renderSetup(desc, dir, actual);
  // A failed ASSERT in the helpers returns only from the helper. Stopping here keeps an unfinished
  // image from being compared or, in update mode, from replacing expected.png.
  if (HasFatalFailure()) return;

  // Only the exact value "1" updates. The test then ends as skipped, so an update run can't be
  // taken for a passed comparison.
  if (const char* u = std::getenv("MAASTO_RENDER_UPDATE"); u && std::string(u) == "1") {
    ASSERT_TRUE(writePngFile((dir / "expected.png").string(), actual));
    GTEST_SKIP() << "wrote " << dir / "expected.png";
  }
  Image expected;
  // A failed read doesn't stop the test: the case fails below, after actual.png has been written
  // for a look.
  bool haveExpected = readImageFile((dir / "expected.png").string(), expected);
  ImageDiff d = compareImages(expected, actual, desc.value("tolerance", 6));
  // With the defaults, a channel off by 6 still matches and one off by 7 doesn't. At 270 x 480
  // there are 129600 pixels and 0.004 of them is 518.4, so 518 differing pixels pass and 519 fail.
  bool pass = haveExpected && d.sameSize && d.share <= desc.value("maxDifferingShare", 0.004);
  if (!pass) {
    fs::path out = fs::path(MAASTO_RENDER_OUT) / GetParam();
    fs::create_directories(out);
    writePngFile((out / "actual.png").string(), actual);
    // The picture is filled only when the sizes match; otherwise the message below shows 0 pixels
    // and 0 %.
    if (d.sameSize) writePngFile((out / "diff.png").string(), d.picture);
    ADD_FAILURE() << GetParam() << ": " << (haveExpected ? "" : "no expected.png; ")
                  << d.differing << " pixels differ (" << d.share * 100 << " %); see " << out;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderCase, ::testing::ValuesIn(caseNames()),
                         [](const auto& info) {
                           // GoogleTest names take only letters, digits and underscores, so
                           // "sample-turned-gui" becomes "sample_turned_gui". Folder names that
                           // differ only in replaced characters would clash. GetParam still gives
                           // the real folder name.
                           std::string n = info.param;
                           for (auto& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
