/*
 * Applies typed text to the on-screen keyboard one UTF-8 character at a time, so letters and
 * backspaces mixed in one string take effect in order.
 */
#include "engine/input/keyboard.hpp"

#include <algorithm>

#include "engine/text/utf8.hpp"

namespace engine {

void typeInto(ScreenKeyboard& kb, const std::string& typed) {
  int count = static_cast<int>(text::charCount(kb.text));
  // Start is clipped first because it limits length: in a 5-character text, start 4 with length 3
  // becomes 4 and 1.
  int start = std::clamp(kb.selectionStart, 0, count);
  int length = std::clamp(kb.selectionLength, 0, count - start);
  for (size_t pos = 0; pos < typed.size();) {
    size_t len = text::charLengthAt(typed, pos);
    std::string_view ch(typed.data() + pos, len);
    pos += len;
    if (ch == "\b") {
      if (length == 0 && start > 0) {
        --start;
        length = 1;
      }
      kb.text = text::charSubstr(kb.text, 0, static_cast<size_t>(start)) +
                text::charSubstr(kb.text, static_cast<size_t>(start + length));
    } else {
      kb.text = text::charSubstr(kb.text, 0, static_cast<size_t>(start)) + std::string(ch) +
                text::charSubstr(kb.text, static_cast<size_t>(start + length));
      ++start;
    }
    // The first character uses up the selection; later ones act at the caret.
    length = 0;
  }
  kb.selectionStart = start;
  kb.selectionLength = length;
}

}  // namespace engine
