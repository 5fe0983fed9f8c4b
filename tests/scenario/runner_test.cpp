/*
 * Runs short text scripts against scenes built in code and checks the success flag, the printed
 * dumps and the error text. Each test goes through run, which parses the script, gives a fresh
 * Runner the scene builder and returns what came out as a ScriptRun. The default scene is small;
 * the path tests pass listScene, which adds repeated names on top of it. Runs share no scene or
 * output, but listScene registers a behaviour field once for the whole process.
 */
#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/inspect/inspector.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/components.hpp"
#include "engine/ui/components.hpp"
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

// A behaviour whose class name is also the name of a child of its object.
struct Laskuri : engine::Behaviour {
  // listScene also uses this word as an object name and in exposeMember, so a path step Laskuri
  // could mean either the behaviour or the child.
  const char* typeName() const override { return "Laskuri"; }
  int arvo = 7;
};

engine::Object& labelled(engine::Scene& s, const std::string& name, engine::Object* parent, const std::string& text) {
  auto& o = s.create(name, parent);
  o.add<engine::UiText>().text = text;
  return o;
}

// Two panels of list buttons, each button with a child "Text", one button with a nested
// holder, and a behaviour beside a child of the same word: the names a path must tell apart.
bool listScene(engine::Scene& s, const std::string& tag, std::string* err) {
  smallScene(s, tag, err);
  for (const char* panel : {"PanelA", "PanelB"}) {
    auto& p = s.create(panel);
    p.add<engine::Canvas>();
    for (int i = 0; i < 3; ++i) {
      auto& b = s.create("Button (" + std::to_string(i) + ")", &p);
      b.add<engine::UiRect>().rect = {0, static_cast<float>(100 * i), 200, 90};
      auto& button = b.add<engine::UiButton>();
      std::string clicked = std::string(panel) + " " + std::to_string(i);
      // The click handler copies the label, since the loop's string is gone by the time a click
      // comes, but holds the scene by reference, so the scene must outlive the button. Clicked is
      // looked up at click time and may therefore be created after this loop, as it is below.
      button.onClick.push_back([&s, clicked] { s.find("Clicked")->get<engine::UiText>()->text = clicked; });
      labelled(s, "Text", &b, std::string(panel) + " text " + std::to_string(i));
    }
  }
  // A second Text under the same button makes PanelB/Button (2)/Text match two objects, which a
  // path must refuse.
  labelled(s, "Text", s.find("PanelB")->findChild("Button (2)"), "second text");
  // Puts a Text one level deeper: PanelB/Button (1)/Text must still mean the direct child alone,
  // and Holder/Text this one.
  auto& holder = s.create("Holder", s.find("PanelB")->findChild("Button (1)"));
  labelled(s, "Text", &holder, "nested");
  labelled(s, "Clicked", nullptr, "");
  auto& mittari = s.create("Mittari");
  mittari.add<Laskuri>();
  labelled(s, "Laskuri", &mittari, "child of the same word");
  // Same name, other value: a lookup that took the wrong Mittari would show 8 instead of 7.
  s.create("Mittari").add<Laskuri>().arvo = 8;
  static bool exposed = false;
  // The call takes no scene, and listScene runs once for each script that uses it, so the static
  // flag keeps the registration to one per process.
  if (!exposed) engine::inspect::exposeMember<Laskuri, int>("Laskuri", "arvo", &Laskuri::arvo);
  exposed = true;
  return true;
}

struct ScriptRun {
  bool ok;
  std::string out, error;
};

ScriptRun run(const std::string& script, scenario::SceneBuilder scene = smallScene) {
  auto parsed = scenario::parseScript(script);
  // A script that fails to parse never reaches a Runner, so out is empty and error is the parser's
  // message.
  if (!parsed.ok()) return {false, "", parsed.error};
  std::ostringstream out;
  scenario::RunOptions opts;
  opts.buildScene = scene;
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
  // The output parses as one JSON document only because the script holds a single dump; each dump
  // writes a line of its own.
  auto line = nlohmann::json::parse(r.out);
  EXPECT_EQ(line["frame"], 1);
  EXPECT_NEAR(line["time"].get<double>(), 1.0 / 60, 1e-9);
  // +z of the parent turned 90 degrees about y points along +x; scale 2 doubles the offset.
  auto v = line["values"];
  auto expectVec = [&](const char* name, std::array<float, 3> want) {
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(v[name][i].get<float>(), want[i], 1e-4f) << name;
  };
  expectVec("Child.localPosition", {0, 0, 1});
  // Parent's x of 10 plus the child's offset 1 times scale 2 gives 12.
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
  // Compared as text, so this also fixes the order and the number format: whole floats print
  // without a decimal point, and a single width comes back as a pair.
  EXPECT_NE(r.out.find("\"Child.points\":[[1,2,3],[4,5,6.5]],\"Child.width\":[7,7],\"Child.active\":true"),
            std::string::npos)
      << r.out;
}

// Which message comes depends on the part that is not known: position is a real property, so
// Nobody is reported as a missing object, while an unknown field reports the whole name.
// Child.text is different again, as the name is valid but Child has no text to read.
TEST(ScenarioRunner, UnknownNamesStopTheRunNamingThem) {
  struct Case {
    const char* script;
    const char* needle;
  } cases[] = {
      {"step\ndump Nobody.position\n", "unknown object 'Nobody'"},
      {"step\ndump Child.wobble\n", "unknown name 'Child.wobble'"},
      {"step\ndump NoSuchClass.field\n", "unknown name 'NoSuchClass.field'"},
      {"step\ndump Child/NoSuchClass.field\n", "unknown step 'NoSuchClass' in 'Child/NoSuchClass'"},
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

// Counts and numbers beyond what their command can take are refused before anything is cast.
TEST(ScenarioRunner, ArgumentsOutOfRangeAreRefusedNamingTheLimit) {
  const std::string dir = testing::TempDir();
  struct Case {
    std::string script;
    const char* needle;
  } cases[] = {
      {"step 1e20\n", "frame count must be from 0 to 10000000, got '1e20'"},
      {"step -1\n", "frame count must be from 0"},
      {"wait 1e308\n", "seconds must be from 0 to 166666 at 60 fps"},
      {"fps 1000\nwait 1e5\n", "seconds must be from 0 to 10000 at 1000 fps"},
      {"setting-int kieli 1e15\n", "setting value must be from -2147483648 to 2147483647"},
      {"device android 100000 100000 1e30\n", "width must be from 1 to 16384"},
      {"device android 1080 1920 1e30\n", "dpi must be from 1 to 10000"},
      {"device android 1080 0 420\n", "height must be from 1 to 16384"},
      {"fps 1e9\n", "fps must be above 0 and at most 1000"},
      {"step\ntouch-down 1e12 5 5\n", "touch id must be from"},
      {"step\nwheel 1e39\n", "wheel delta must be from"},
      {"step\nmouse-move 1e300 0\n", "x must be from"},
      {"step\nkey nosuchkey\n", "unknown key 'nosuchkey'"},
      {"step\nkey-hold F13\n", "unknown key 'F13'"},
      {"serve /a.txt " + dir + "\n", "is not a readable file"},
      {"resource tieruudut " + dir + "\n", "is not a readable file"},
  };
  // The wait limit follows from the frame limit: 10000000 frames / 60 fps = 166666 seconds rounded
  // down, and 10000 seconds at 1000 fps. Where several arguments are bad, as in the first device
  // case, the message names the first of them, the width.
  for (const auto& c : cases) {
    ScriptRun r = run(c.script);
    EXPECT_FALSE(r.ok) << c.script;
    EXPECT_NE(r.error.find(c.needle), std::string::npos) << c.script << " -> " << r.error;
  }
  // The names the desktop program gives keys are all taken.
  for (const char* key : {"a", "Z", "+", "=", "[+]", "[-]", "[enter]", "up", "return", "escape", "f12", "left ctrl"}) {
    // The quotes keep a name with a blank in it, such as left ctrl, together as one argument.
    const std::string k = std::string("\"") + key + "\"";
    ScriptRun r = run("step\nkey " + k + "\nkey-hold " + k + "\nkey-release " + k + "\n");
    EXPECT_TRUE(r.ok) << key << ": " << r.error;
  }
}

// A script that starts the loopback server and ends before any frame: the run ends (the
// server thread was once left listening, and its join never returned).
TEST(ScenarioRunner, ServerStartedWithoutAFrameShutsDown) {
  // A shutdown race depends on thread timing, so one pass would prove little. If the race comes
  // back, the test hangs here rather than failing an expectation.
  for (int i = 0; i < 20; ++i) {
    ScriptRun r = run("serve-text /a.txt x\n");
    ASSERT_TRUE(r.ok) << r.error;
  }
}

TEST(ScenarioRunner, SettingsAreStoredAndDumped) {
  ScriptRun r = run(
      "setting-int kieli 2\n"
      "setting-str hotspottiedosto a b c\n"
      "step\n"
      "dump setting:kieli setting:hotspottiedosto setting:missing\n");
  ASSERT_TRUE(r.ok) << r.error;
  // A setting never stored dumps as null and does not stop the run, unlike an unknown object name;
  // setting-str keeps the blanks of its value.
  EXPECT_NE(r.out.find("\"setting:kieli\":2,\"setting:hotspottiedosto\":\"a b c\",\"setting:missing\":null"),
            std::string::npos)
      << r.out;
}

TEST(ScenarioRunner, PathsReachObjectsAmongRepeatedNames) {
  struct Case {
    const char* name;
    const char* value;  // JSON of the value, or null for an error
    const char* error;  // part of the error message
  } cases[] = {
      // A single name is the first object of that name.
      {"Text.text", "\"PanelA text 0\"", nullptr},
      {"Button (1)/Text.text", nullptr, "'Button (1)/Text' matches 2 objects"},
      {"PanelB/Button (1)/Text.text", "\"PanelB text 1\"", nullptr},
      {"PanelB/Button (1)/Holder/Text.text", "\"nested\"", nullptr},
      {"Holder/Text.text", "\"nested\"", nullptr},
      {"PanelB/Button (2)/Text.text", nullptr, "'PanelB/Button (2)/Text' matches 2 objects"},
      // A step that names a behaviour of the object is the behaviour, not the child; a single
      // name before it is the first object of that name.
      {"Mittari/Laskuri.arvo", "7", nullptr},
      {"Mittari/Laskuri.text", nullptr, "unknown field 'text' of Laskuri"},
      {"Mittari/Laskuri/Text.text", nullptr, "unknown step 'Text'"},
      {"PanelB/Button (7)/Text.text", nullptr, "unknown step 'Button (7)' in 'PanelB/Button (7)/Text'"},
      {"PanelC/Button (1).active", nullptr, "unknown step 'PanelC'"},
      {"PanelA//Text.text", nullptr, "empty step"},
      {"PanelA/Button (0).wobble", nullptr, "unknown name 'PanelA/Button (0).wobble'"},
  };
  for (const Case& c : cases) {
    ScriptRun r = run(std::string("step\ndump \"") + c.name + "\"\n", listScene);
    // A null value marks a case that must fail. For the others both sides are parsed as JSON, so a
    // number and a string cannot pass for each other.
    if (c.value) {
      ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
      EXPECT_EQ(nlohmann::json::parse(r.out)["values"][c.name], nlohmann::json::parse(c.value)) << c.name;
    } else {
      EXPECT_FALSE(r.ok) << c.name;
      EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << " -> " << r.error;
    }
  }
}

TEST(ScenarioRunner, SetAndClickUiTakePaths) {
  ScriptRun r = run(
      "step\n"
      "set \"PanelB/Button (0)/Text.text\" \"changed\"\n"
      "set Mittari/Laskuri.arvo 9\n"
      "click-ui \"PanelB/Button (2)\"\n"
      "dump \"PanelA/Button (0)/Text.text\" \"PanelB/Button (0)/Text.text\" Mittari/Laskuri.arvo Clicked.text\n",
      listScene);
  ASSERT_TRUE(r.ok) << r.error;
  // PanelA keeps its text although the same button and child names exist there, and Clicked holds
  // what the handler of PanelB's third button wrote.
  EXPECT_NE(r.out.find("\"PanelA text 0\",\"PanelB/Button (0)/Text.text\":\"changed\",\"Mittari/Laskuri.arvo\":9,"
                       "\"Clicked.text\":\"PanelB 2\""),
            std::string::npos)
      << r.out;
  // The first path matches a Text under both panels, and neither has a button; in the second,
  // PanelA has no child Nothing.
  for (const char* bad : {"click-ui \"Button (0)/Text\"", "click-ui \"Button (1)\" \n click-ui \"PanelA/Nothing\""}) {
    ScriptRun b = run(std::string("step\n") + bad + "\n", listScene);
    EXPECT_FALSE(b.ok) << bad;
  }
}

TEST(ScenarioRunner, OrientationFollowsTheDeviceAndTurns) {
  // The safe area leaves 141 pixels at both ends of the long side: 141 + 2250 + 141 = 2532. After
  // the turn that margin moves from x to y and the rectangle's sides swap, giving [0, 141, 1170,
  // 2250].
  ScriptRun r = run(
      "device ios 2532 1170 460 iPhone14,5\n"
      "safe-area 141 0 2250 1170\n"
      "step\n"
      "dump Screen.orientation Screen.width Screen.height Screen.safeArea\n"
      "orientation portrait\n"
      "step\n"
      "dump Screen.orientation Screen.width Screen.height Screen.safeArea\n");
  ASSERT_TRUE(r.ok) << r.error;
  std::istringstream in(r.out);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  // Wider than tall: held landscape-left, the notch on the left.
  EXPECT_NE(first.find("\"Screen.orientation\":\"LandscapeLeft\",\"Screen.width\":2532,\"Screen.height\":1170,"
                       "\"Screen.safeArea\":[141,0,2250,1170]"),
            std::string::npos)
      << first;
  // Turned upright in the hand: the notch goes to the top.
  EXPECT_NE(second.find("\"Screen.orientation\":\"Portrait\",\"Screen.width\":1170,\"Screen.height\":2532,"
                        "\"Screen.safeArea\":[0,141,1170,2250]"),
            std::string::npos)
      << second;

  // The last case gives the orientation before the device, so the device line must not reset an
  // explicit choice to the one its shape implies.
  struct Case {
    const char* setup;
    const char* want;
  } cases[] = {
      {"device android 1080 2400 420\n", "Portrait"},
      {"device android 2400 1080 420\n", "LandscapeLeft"},
      {"device android 1080 2400 420\norientation landscape-right\n", "LandscapeRight"},
      {"orientation portrait-upside-down\ndevice android 1080 2400 420\n", "PortraitUpsideDown"},
  };
  for (const Case& c : cases) {
    ScriptRun o = run(std::string(c.setup) + "step\ndump Screen.orientation\n");
    ASSERT_TRUE(o.ok) << c.setup << o.error;
    EXPECT_NE(o.out.find(std::string("\"") + c.want + "\""), std::string::npos) << c.setup << o.out;
  }
  EXPECT_FALSE(run("orientation sideways\nstep\n").ok);
}
