/*
 * Drives an immediate-mode Gui with hand-made events and checks what its controls return and what
 * they record for drawing. Each event is one pass: begin the event, name the owner, call the
 * controls, end the event. State such as a held press or the focused text field lives in the Gui
 * between passes, so a click takes at least two passes over the same controls in the same order.
 * The draw list is filled by repaint passes alone, so tests that look at it run one first.
 */
#include "engine/gui/gui.hpp"

#include <functional>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr const char* kOwner = "Kamera/Testi";

GuiEvent mouse(GuiEventType type, float x, float y, int button = 0) {
  GuiEvent e;
  e.type = type;
  e.mousePosition = {x, y};
  e.button = button;
  return e;
}

GuiEvent plain(GuiEventType type) {
  GuiEvent e;
  e.type = type;
  return e;
}

// Text input arrives as a KeyDown with only the character set; key() below makes the other kind,
// with only the key name set.
GuiEvent typed(std::string character) {
  GuiEvent e;
  e.type = GuiEventType::KeyDown;
  e.character = std::move(character);
  return e;
}

GuiEvent key(std::string name) {
  GuiEvent e;
  e.type = GuiEventType::KeyDown;
  e.key = std::move(name);
  return e;
}

// One GUI pass of one behaviour, as the engine runs it.
void pass(Gui& gui, const GuiEvent& e, const std::function<void()>& onGui) {
  // The owner is set after the event begins and before any control is called, because control ids
  // are counted per owner.
  gui.beginEvent(e);
  gui.setOwner(kOwner);
  onGui();
  gui.endEvent();
}

// A sequence of events and whether it should make exactly one click or none.
struct ClickCase {
  const char* name;
  std::vector<GuiEvent> events;
  bool clicked;
};

TEST(GuiButton, ClicksOnlyOnReleaseOfAPressThatBeganInside) {
  // Covers x from 10 up to 110 and y from 10 up to 50. The far edge does not belong to it, so a
  // press at x = 110 misses.
  const GuiRect r{10, 10, 100, 40};
  using T = GuiEventType;
  const ClickCase cases[] = {
      {"down and up inside", {mouse(T::MouseDown, 20, 20), mouse(T::MouseUp, 30, 30)}, true},
      {"dragged out and back", {mouse(T::MouseDown, 20, 20), mouse(T::MouseDrag, 300, 300), mouse(T::MouseUp, 50, 20)}, true},
      {"press began elsewhere", {mouse(T::MouseDown, 200, 200), mouse(T::MouseUp, 20, 20)}, false},
      {"released outside", {mouse(T::MouseDown, 20, 20), mouse(T::MouseUp, 200, 20)}, false},
      {"right button", {mouse(T::MouseDown, 20, 20, 1), mouse(T::MouseUp, 20, 20, 1)}, false},
      {"up without down", {mouse(T::MouseUp, 20, 20)}, false},
      {"right edge is outside", {mouse(T::MouseDown, 110, 20), mouse(T::MouseUp, 110, 20)}, false},
  };
  for (const ClickCase& c : cases) {
    // A new Gui for each case, so that a press left held by one case cannot reach the next.
    Gui gui;
    int clicks = 0;
    for (const GuiEvent& e : c.events) {
      pass(gui, e, [&] {
        bool hit = gui.button(r, "OK");
        if (hit) {
          EXPECT_EQ(gui.event().type, T::MouseUp) << c.name;
        }
        clicks += hit;
      });
      // A repaint follows every event, as it may between a press and its release. It must neither
      // report a click nor drop the held press, and a click it reported would push the count past
      // 1.
      pass(gui, plain(T::Repaint), [&] { clicks += gui.button(r, "OK"); });
    }
    EXPECT_EQ(clicks, c.clicked ? 1 : 0) << c.name;
  }
}

// Two controls share one rectangle, so the order of the calls decides which of them gets the
// press.
TEST(GuiButton, PressIsConsumedByTheFirstControlAndIgnoredWhenDisabled) {
  Gui gui;
  const GuiRect r{0, 0, 50, 50};
  int first = 0, second = 0;
  auto both = [&] {
    first += gui.button(r, "a");
    second += gui.imageButton(r, "tekstuuri");
  };
  pass(gui, mouse(GuiEventType::MouseDown, 5, 5), [&] {
    both();
    // Asked inside the pass, while the event is still the current one.
    EXPECT_TRUE(gui.eventUsed());
  });
  pass(gui, mouse(GuiEventType::MouseUp, 5, 5), both);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);

  // Ids follow call order per owner: another owner's first button is a different control.
  int other = 0;
  // Pressed under kOwner and released below under another name. The rectangle and the call
  // position are the same, yet the release is no click because the owner differs.
  pass(gui, mouse(GuiEventType::MouseDown, 5, 5), [&] { gui.button(r, "a"); });
  gui.beginEvent(mouse(GuiEventType::MouseUp, 5, 5));
  gui.setOwner("Muu/Luokka");
  other += gui.button(r, "a");
  gui.endEvent();
  EXPECT_EQ(other, 0);

  gui.enabled = false;
  // A full press and release over disabled controls leaves the count at the 1 click made earlier.
  pass(gui, mouse(GuiEventType::MouseDown, 5, 5), both);
  pass(gui, mouse(GuiEventType::MouseUp, 5, 5), both);
  EXPECT_EQ(first, 1);
}

// Owners named by object and class, as the engine names them, several in one event and some
// drawing nothing: each control belongs to the owner it was called under.
TEST(GuiButton, OwnersNamedByObjectAndClassKeepTheirOwnControls) {
  Gui gui;
  const GuiRect r{0, 0, 50, 50};
  const std::string a = "A", quiet = "Hiljainen", c = "C";
  int clickedA = 0, clickedC = 0;
  // The quiet owner is named before, between and after the others without drawing, which must not
  // shift or take over their controls. Both buttons lie on the same spot, so A's, called first,
  // takes the press and C's gets nothing.
  auto event = [&](const GuiEvent& e) {
    gui.beginEvent(e);
    gui.setOwner(quiet, "Luokka");
    gui.setOwner(a, "Luokka");
    clickedA += gui.button(r, "a");
    gui.setOwner(quiet, "Luokka");
    gui.setOwner(c, "Luokka");
    clickedC += gui.button(r, "c");
    gui.label(r, "c");
    gui.setOwner(quiet, "Luokka");
    // The two names are joined with a slash, the same form as the single-string owners used
    // elsewhere.
    EXPECT_EQ(gui.owner(), "Hiljainen/Luokka");
    gui.endEvent();
  };
  event(mouse(GuiEventType::MouseDown, 5, 5));
  event(mouse(GuiEventType::MouseUp, 5, 5));
  EXPECT_EQ(clickedA, 1);
  EXPECT_EQ(clickedC, 0);
  event(plain(GuiEventType::Repaint));
  std::vector<std::string> owners;
  for (const DrawItem& item : gui.drawList()) owners.push_back(item.owner);
  // A's button, then C's button and C's label, in call order. The quiet owner leaves no item.
  EXPECT_EQ(owners, (std::vector<std::string>{"A/Luokka", "C/Luokka", "C/Luokka"}));
}

TEST(GuiButton, ShowsItsActiveBackgroundWhilePressed) {
  Gui gui;
  GuiStyle s;
  s.background = "mt_buttontausta";
  s.activeBackground = "mt_buttontausta_or";
  auto onGui = [&] { gui.button({0, 0, 50, 50}, "OK", &s); };
  // The background can be read only from a recorded item, so each look runs a repaint first. That
  // repaint must leave the press as it was, or the check after MouseDown would see the normal
  // background.
  auto shown = [&] {
    pass(gui, plain(GuiEventType::Repaint), onGui);
    return gui.drawList().at(0).background.value_or("");
  };
  EXPECT_EQ(shown(), "mt_buttontausta");
  pass(gui, mouse(GuiEventType::MouseDown, 5, 5), onGui);
  EXPECT_EQ(shown(), "mt_buttontausta_or");
  pass(gui, mouse(GuiEventType::MouseUp, 5, 5), onGui);
  EXPECT_EQ(shown(), "mt_buttontausta");
}

TEST(GuiDrawList, RepaintRecordsItemsInOrderWithStyleAndGlobalColour) {
  Gui gui;
  GuiStyle style;
  style.fontSize = 25;
  style.textColor = {1, 0, 0, 1};
  style.background = "mt_boxtausta";
  style.alignment = TextAnchor::MiddleCenter;
  style.wordWrap = true;
  style.fontStyle = FontStyle::Bold;
  style.padding = 3;

  auto onGui = [&] {
    // The global colour is multiplied into the style's text colour: red {1, 0, 0, 1} times {1, 1,
    // 1, 0.5} gives the {1, 0, 0, 0.5} expected of the box.
    gui.color = {1, 1, 1, 0.5f};
    gui.box({10, 20, 300, 40}, "Kompassi päällä", &style);
    // Back to white before the next controls; otherwise the label and the button would be recorded
    // at half alpha too.
    gui.color = {1, 1, 1, 1};
    gui.label({0, 0, 80, 20}, "Haetaan..");
    gui.button({5, 6, 90, 90}, "Koti", &style);
    gui.drawTexture({1, 2, 3, 4}, "tekstuuri_hiusristikko");
  };
  pass(gui, plain(GuiEventType::Layout), onGui);
  EXPECT_TRUE(gui.drawList().empty());  // only a repaint records
  pass(gui, plain(GuiEventType::Repaint), onGui);

  const auto& items = gui.drawList();
  ASSERT_EQ(items.size(), 4u);
  const DrawItem& box = items[0];
  EXPECT_EQ(box.owner, kOwner);
  EXPECT_EQ(box.kind, "box");
  EXPECT_EQ(box.rect, (GuiRect{10, 20, 300, 40}));
  EXPECT_EQ(box.text, "Kompassi päällä");
  // The style's image goes into background; texture stays empty except for items made by
  // drawTexture.
  EXPECT_EQ(box.texture, std::nullopt);
  EXPECT_EQ(box.fontSize, 25);
  EXPECT_EQ(box.color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(box.background, "mt_boxtausta");
  EXPECT_EQ(box.align, "MiddleCenter");
  EXPECT_TRUE(box.wrap);
  EXPECT_EQ(box.fontStyle, "bold");
  EXPECT_FLOAT_EQ(box.padding, 3);

  const DrawItem& label = items[1];  // skin label: default size, no background
  EXPECT_EQ(label.kind, "label");
  EXPECT_EQ(label.text, "Haetaan..");
  EXPECT_EQ(label.fontSize, kDefaultFontSize);
  EXPECT_EQ(label.background, std::nullopt);
  EXPECT_EQ(label.color, gui.skin.label.textColor);
  EXPECT_EQ(label.align, "UpperLeft");

  EXPECT_EQ(items[2].kind, "button");
  EXPECT_EQ(items[2].rect, (GuiRect{5, 6, 90, 90}));
  EXPECT_EQ(items[2].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(items[3].kind, "texture");
  EXPECT_EQ(items[3].texture, "tekstuuri_hiusristikko");
}

TEST(GuiDrawList, StyleNamesReadBackToTheirValues) {
  // Walks the values from 0 to the last one, so a new anchor must be added before LowerRight to be
  // covered. The same holds for BoldAndItalic below.
  for (int i = 0; i <= static_cast<int>(TextAnchor::LowerRight); ++i) {
    auto a = static_cast<TextAnchor>(i);
    EXPECT_EQ(anchorFromName(anchorName(a)), a) << anchorName(a);
  }
  for (int i = 0; i <= static_cast<int>(FontStyle::BoldAndItalic); ++i) {
    auto f = static_cast<FontStyle>(i);
    EXPECT_EQ(fontStyleFromName(fontStyleName(f)), f) << fontStyleName(f);
  }
  // Names match by exact case, and an unknown name gives no value rather than a default.
  EXPECT_EQ(anchorFromName("middlecenter"), std::nullopt);
}

TEST(GuiDrawList, ReportsWhetherTheRepaintChanged) {
  Gui gui;
  std::string text = "Mittaus";
  // Captures text by reference, so a change to it shows in the next pass.
  auto onGui = [&] { gui.box({0, 0, 90, 20}, text); };
  pass(gui, plain(GuiEventType::Repaint), onGui);
  // The first repaint has nothing to match, so it counts as a change.
  EXPECT_TRUE(gui.lastRepaintChanged());
  pass(gui, plain(GuiEventType::Repaint), onGui);
  EXPECT_FALSE(gui.lastRepaintChanged());
  text = "Monimittaus";
  // This pass already runs with the new text, but a mouse event records nothing and the old list
  // stays.
  pass(gui, mouse(GuiEventType::MouseDown, 1, 1), onGui);
  EXPECT_EQ(gui.drawList()[0].text, "Mittaus");  // still the last repaint's
  pass(gui, plain(GuiEventType::Repaint), onGui);
  EXPECT_TRUE(gui.lastRepaintChanged());
  EXPECT_EQ(gui.drawList()[0].text, "Monimittaus");
}

TEST(GuiTextField, EditsCharactersOnlyWhileFocused) {
  Gui gui;
  const GuiRect field{10, 310, 200, 30};
  std::string text = "pä";
  // The field does not keep the text: the caller passes it in and stores what comes back. The
  // limit of 5 counts characters, so "pöäkk" fits although it is 7 bytes long.
  auto onGui = [&] { text = gui.textField(field, text, 5); };

  pass(gui, typed("x"), onGui);
  EXPECT_EQ(text, "pä");  // not focused yet
  pass(gui, mouse(GuiEventType::MouseDown, 20, 320), onGui);
  EXPECT_TRUE(gui.textFieldFocused());

  pass(gui, key("backspace"), onGui);
  EXPECT_EQ(text, "p");  // the whole "ä", not one of its bytes
  // From "p": ö is added, the line feed is ignored, ä, k and k bring it to five characters, and
  // the i is refused.
  for (const char* c : {"ö", "\n", "ä", "k", "k", "i"}) pass(gui, typed(c), onGui);
  EXPECT_EQ(text, "pöäkk");  // control characters ignored, at most 5 characters
  // A backspace that arrives as a character deletes just as the named key does.
  pass(gui, typed("\b"), onGui);
  EXPECT_EQ(text, "pöäk");

  pass(gui, plain(GuiEventType::Repaint), onGui);
  ASSERT_EQ(gui.drawList().size(), 1u);
  EXPECT_EQ(gui.drawList()[0].kind, "textfield");
  EXPECT_EQ(gui.drawList()[0].text, "pöäk");

  // A press outside the field takes the focus away, so the z typed next changes nothing.
  pass(gui, mouse(GuiEventType::MouseDown, 500, 500), onGui);
  EXPECT_FALSE(gui.textFieldFocused());
  pass(gui, typed("z"), onGui);
  EXPECT_EQ(text, "pöäk");
}

}  // namespace
}  // namespace engine
