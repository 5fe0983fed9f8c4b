/*
 * Checks a written key name in three forms: one printable character, a name from a fixed list, or
 * a keypad key in brackets. The name is lowered first, so the list and the keypad forms are kept
 * in lower case.
 */
#include "shell/scenario/key_names.hpp"

#include <array>
#include <string>

namespace scenario {
namespace {

constexpr std::array<std::string_view, 36> kNamedKeys = {
    "up",        "down",        "left",       "right",      "return",      "escape",
    "backspace", "tab",         "space",      "delete",     "insert",      "home",
    "end",       "pageup",      "pagedown",   "left ctrl",  "right ctrl",  "left shift",
    "right shift", "left alt",  "right alt",  "f1",         "f2",          "f3",
    "f4",        "f5",          "f6",         "f7",         "f8",          "f9",
    "f10",       "f11",         "f12",        "capslock",   "menu",        "printscreen",
};

// A byte of 0x80 or above fails whether char is signed (negative, so below ' ') or unsigned (above
// 0x7f).
bool isCharacterKey(std::string_view n) { return n.size() == 1 && n[0] > ' ' && n[0] < 0x7f; }

}  // namespace

bool isKeyName(std::string_view asWritten) {
  // The engine takes key names in any case.
  std::string lower(asWritten);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const std::string_view name = lower;
  if (isCharacterKey(name)) return true;
  for (std::string_view k : kNamedKeys)
    if (k == name) return true;
  // Keypad keys: "[0]".."[9]", "[+]", "[-]", "[*]", "[/]", "[.]", "[enter]".
  if (name.size() >= 3 && name.front() == '[' && name.back() == ']') {
    // "[Enter]" arrives here lowered and leaves "enter"; "[=]" passes as well.
    std::string_view inner = name.substr(1, name.size() - 2);
    return (inner.size() == 1 && std::string_view("0123456789+-*/.=").find(inner[0]) != std::string_view::npos) ||
           inner == "enter";
  }
  return false;
}

}  // namespace scenario
