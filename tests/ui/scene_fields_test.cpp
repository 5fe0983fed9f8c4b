/*
 * Checks how JSON fields become UI components, first through addUiComponent directly and then
 * through the scene loader. Direct calls throw on a bad field and leave the object without the
 * component, while the loader reports the same message in its result. The loader test registers
 * the UI types before it reads a scene.
 */
#include "engine/ui/scene_fields.hpp"

#include <gtest/gtest.h>

#include "engine/content/scene_loader.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/components.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

TEST(UiSceneFields, ReadsEveryFieldOfEachType) {
  Scene scene;
  // One object carries all six component types, so each lookup by type must find its own.
  Object& o = scene.create("Hakulista");
  addUiComponent(o, "Canvas", Json::parse(R"({"enabled":false,"sortOrder":3})"));
  addUiComponent(o, "UiRect", Json::parse(R"({"rect":[10,20,300,40.5]})"));
  addUiComponent(o, "Panel", Json::parse(R"({"image":"tausta","color":[0,0,0,0.5],"raycastTarget":false})"));
  addUiComponent(o, "UiText", Json::parse(R"({"text":"Syötä","fontSize":24,"color":[1,0,0],"alignment":"MiddleCenter"})"));
  addUiComponent(o, "UiButton", Json::parse(R"({"interactable":false,"color":[0.5,0.5,0.5,1]})"));
  addUiComponent(o, "ScrollView", Json::parse(R"({"verticalNormalizedPosition":0.25,"contentHeight":1800})"));

  EXPECT_FALSE(o.get<Canvas>()->enabled);
  EXPECT_EQ(o.get<Canvas>()->sortOrder, 3);
  EXPECT_EQ(o.get<UiRect>()->rect, (ScreenRect{10, 20, 300, 40.5f}));
  EXPECT_EQ(o.get<Panel>()->image, "tausta");
  EXPECT_EQ(o.get<Panel>()->color, (Color{0, 0, 0, 0.5f}));
  EXPECT_FALSE(o.get<Panel>()->raycastTarget);
  EXPECT_EQ(o.get<UiText>()->text, "Syötä");
  EXPECT_EQ(o.get<UiText>()->fontSize, 24);
  // The JSON colour had three numbers, so the alpha comes out as 1.
  EXPECT_EQ(o.get<UiText>()->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(o.get<UiText>()->alignment, TextAlignment::MiddleCenter);
  EXPECT_FALSE(o.get<UiButton>()->interactable);
  EXPECT_FLOAT_EQ(o.get<ScrollView>()->verticalNormalizedPosition, 0.25f);
  EXPECT_FLOAT_EQ(o.get<ScrollView>()->contentHeight, 1800);

  // Fields left out keep their defaults, so an empty object is valid input.
  Object& d = scene.create("Defaults");
  addUiComponent(d, "UiText", Json::object());
  EXPECT_EQ(d.get<UiText>()->text, "");
  EXPECT_TRUE(d.get<UiText>()->enabled);
}

TEST(UiSceneFields, BadFieldsAreNamedAndAttachNothing) {
  // The message has to name the type and the field, or just the type when the type is unknown or
  // the value is not an object.
  struct Case { const char* type; const char* json; const char* mentions; };
  const Case cases[] = {
      {"UiRect", R"({"rect":[1,2,3]})", "UiRect.rect"},
      {"UiRect", R"({"rect":[1,2,3,"x"]})", "UiRect.rect"},
      {"UiText", R"({"text":"ok","fontSize":"big"})", "UiText.fontSize"},
      {"UiText", R"({"alignment":"Sideways"})", "UiText.alignment"},
      {"Panel", R"({"color":[1,1]})", "Panel.color"},
      {"Canvas", R"({"enabled":1})", "Canvas.enabled"},
      {"ScrollView", R"([1,2])", "ScrollView"},
      {"Slider", R"({})", "Slider"},
  };
  Scene scene;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // A new object for each case, so the check for no components cannot be upset by an earlier
    // one. It also covers the case where a good "text" comes before a bad "fontSize": the good
    // field must not leave a half-filled component behind.
    Object& o = scene.create(std::string("Bad ") + c.type);
    // Only runtime_error is caught. The JSON library's own exceptions do not derive from it, so
    // one that leaked out of the field reading would fail the test.
    try {
      addUiComponent(o, c.type, Json::parse(c.json));
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
    EXPECT_TRUE(o.components().empty());
  }
}

TEST(UiSceneFields, SceneFilesHoldUiOnceRegistered) {
  registerUiComponents();
  Scene scene;
  // The raw string needs the delimiter j because the name "Button (3)" contains a bracket followed
  // by a quote, which would end a plain raw string.
  auto doc = Json::parse(R"j({"objects":[{"name":"3DCanvas","components":[{"type":"Canvas","enabled":false}],
    "children":[{"name":"Button (3)","components":[{"type":"UiRect","rect":[0,0,100,40]},{"type":"UiButton"}],
      "children":[{"name":"Text","components":[{"type":"UiText","text":"Kota"}]}]}]}]})j");
  LoadResult r = loadSceneFromJson(scene, doc, ".");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(scene.find("3DCanvas")->get<Canvas>()->enabled);
  // The button has no text of its own; label() reaches the UiText on its child object.
  EXPECT_EQ(scene.find("Button (3)")->get<UiButton>()->label()->text, "Kota");

  Scene bad;
  r = loadSceneFromJson(bad, Json::parse(R"({"objects":[{"name":"P","components":[{"type":"UiRect","rect":[1]}]}]})"), ".");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("UiRect.rect"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace engine
