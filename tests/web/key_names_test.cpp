/*
 * Checks how browser key and wheel events are turned into the names, text and notch counts that
 * the rest of the program works with. The three functions under test are called with plain values,
 * so no browser is needed. A key press goes through keyName for its name and typedText for the
 * text it enters.
 */
#include "shell/web/key_names.hpp"

#include <gtest/gtest.h>

namespace {

// The names the desktop gives the same keys (SDL's, lower case), which the behaviours ask for.
TEST(WebKeys, NamesAsTheDesktopGivesThem) {
  // For the numpad the code decides, so "NumpadEnter" with key "Enter" gives "[enter]" and not
  // "return". For printable keys the key decides, so "Slash" with "+" gives "+", as on a Nordic
  // layout.
  const struct {
    const char* code;
    const char* key;
    const char* name;
  } cases[] = {{"ArrowUp", "ArrowUp", "up"},         {"ArrowLeft", "ArrowLeft", "left"},
               {"Enter", "Enter", "return"},         {"NumpadEnter", "Enter", "[enter]"},
               {"NumpadAdd", "+", "[+]"},            {"NumpadSubtract", "-", "[-]"},
               {"Numpad7", "7", "[7]"},              {"Minus", "-", "-"},
               {"Slash", "+", "+"},                  {"KeyA", "A", "a"},
               {"KeyQ", "q", "q"},                   {"Semicolon", "ö", "ö"},
               {"ControlLeft", "Control", "left ctrl"}, {"AltRight", "AltGraph", "right alt"},
               {"ShiftLeft", "Shift", "left shift"},  {"F12", "F12", "f12"},
               {"F5", "F5", "f5"},                   {"Escape", "Escape", "escape"},
               {"Backspace", "Backspace", "backspace"}, {"Space", " ", "space"},
               {"", "Unidentified", ""},             {"MediaPlayPause", "MediaPlayPause", ""},
               // A phone's keyboard: no code, only the key.
               {"", "Backspace", "backspace"},       {"", "Enter", "return"},
               {"", "a", "a"}};
  for (const auto& c : cases) EXPECT_EQ(web::keyName(c.code, c.key), c.name) << c.code << " / " << c.key;
}

// A set flag suppresses the text even when the key is a single character. Length counts
// characters, not bytes: "ä" is two bytes in UTF-8 and still passes, while "Enter" does not.
TEST(WebKeys, TypedTextIsOneCharacterWithoutShortcutKeys) {
  EXPECT_EQ(web::typedText("ä", false, false, false), "ä");
  EXPECT_EQ(web::typedText("A", false, false, false), "A");
  EXPECT_EQ(web::typedText("c", true, false, false), "") << "Ctrl+C copies, it types nothing";
  EXPECT_EQ(web::typedText("v", false, false, true), "");
  EXPECT_EQ(web::typedText("Enter", false, false, false), "");
  EXPECT_EQ(web::typedText("", false, false, false), "");
}

TEST(WebKeys, WheelNotchesPointAwayFromTheUser) {
  EXPECT_FLOAT_EQ(web::wheelNotches(-100, 0), 1) << "one notch away, in pixels";
  // The sign flips and 100 pixels make a notch, so 250 gives -2.5: fractions are kept, not
  // rounded.
  EXPECT_FLOAT_EQ(web::wheelNotches(250, 0), -2.5f);
  EXPECT_FLOAT_EQ(web::wheelNotches(3, 1), -1) << "lines";
  EXPECT_FLOAT_EQ(web::wheelNotches(-1, 2), 1) << "pages";
}

}  // namespace
