// input/keyboard: the on-screen keyboard's editable text, and the pure edit it applies to
// typed text (positions and lengths are in characters).
#pragma once

#include <string>

namespace engine {

struct ScreenKeyboard {
  bool active = false;  // open and taking input
  bool done = false;    // the user confirmed with return
  std::string text;
  int selectionStart = 0, selectionLength = 0;  // characters
};

// Replaces the selection with `typed` ("\b" deletes the selection, or else the character
// before the caret); the caret ends after the inserted text. Out-of-range selections are
// clipped first.
void typeInto(ScreenKeyboard& kb, const std::string& typed);

}  // namespace engine
