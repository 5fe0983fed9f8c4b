/*
 * Translates browser key and wheel events without keeping any state. A key's name is sought by its
 * physical code first, in the table and then by the patterns for function and numpad digit keys,
 * and only after that by the character it types. Typed text and wheel notches are worked out
 * separately from names.
 */
#include "shell/web/key_names.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace web {

namespace {

// Browsers report one notch of a mouse wheel as about 100 pixels or 3 lines.
constexpr double kPixelsPerNotch = 100;
constexpr double kLinesPerNotch = 3;

// A code listed here wins over what the key types, so NumpadAdd becomes "[+]" while a "+" typed
// elsewhere stays "+".
constexpr std::array<std::pair<std::string_view, std::string_view>, 34> kByCode{{
    {"ArrowUp", "up"},           {"ArrowDown", "down"},         {"ArrowLeft", "left"},
    {"ArrowRight", "right"},     {"Enter", "return"},           {"NumpadEnter", "[enter]"},
    {"Escape", "escape"},        {"Backspace", "backspace"},    {"Tab", "tab"},
    {"Space", "space"},          {"Delete", "delete"},          {"Insert", "insert"},
    {"Home", "home"},            {"End", "end"},                {"PageUp", "pageup"},
    {"PageDown", "pagedown"},    {"ControlLeft", "left ctrl"},  {"ControlRight", "right ctrl"},
    {"ShiftLeft", "left shift"}, {"ShiftRight", "right shift"}, {"AltLeft", "left alt"},
    {"AltRight", "right alt"},   {"MetaLeft", "left gui"},      {"MetaRight", "right gui"},
    {"CapsLock", "capslock"},    {"NumpadAdd", "[+]"},          {"NumpadSubtract", "[-]"},
    {"NumpadMultiply", "[*]"},   {"NumpadDivide", "[/]"},       {"NumpadDecimal", "[.]"},
    {"NumpadEqual", "[=]"},      {"ContextMenu", "menu"},       {"PrintScreen", "printscreen"},
    {"Pause", "pause"},
}};

// Whether s is exactly one UTF-8 character.
bool oneCharacter(std::string_view s) {
  if (s.empty()) return false;
  const auto b = static_cast<unsigned char>(s[0]);
  // The lead byte tells the length: 0xC3 shifted right by 5 is 6, so "é" needs two bytes. A
  // continuation byte gives 0, which cannot equal the size of a text that isn't empty.
  const size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  return n == s.size();
}

}  // namespace

std::string keyName(std::string_view code, std::string_view key) {
  // Virtual keyboards often leave the code empty; their named keys are named as codes are.
  if (code.empty()) code = key;
  for (const auto& [c, name] : kByCode)
    if (c == code) return std::string(name);
  // F1..F24
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && std::isdigit(static_cast<unsigned char>(code[1])))
    return "f" + std::string(code.substr(1));
  // Numpad0..Numpad9
  if (code.size() == 7 && code.substr(0, 6) == "Numpad" && std::isdigit(static_cast<unsigned char>(code[6])))
    return "[" + std::string(1, code[6]) + "]";
  // Names such as "Shift" or "Dead" that matched nothing above are longer than one character and
  // end here.
  if (!oneCharacter(key)) return "";
  std::string n(key);
  // "A" and "a" get the same name, so a key pressed with Shift and released without it still
  // matches. Characters of several bytes keep their case.
  if (n.size() == 1) n[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(n[0])));
  return n;
}

std::string typedText(std::string_view key, bool ctrl, bool alt, bool meta) {
  if (ctrl || alt || meta || !oneCharacter(key)) return "";
  return std::string(key);
}

float wheelNotches(double deltaY, unsigned long deltaMode) {
  const double per = deltaMode == 0 ? kPixelsPerNotch : deltaMode == 1 ? kLinesPerNotch : 1;
  // deltaY grows downwards, hence the minus: -300 in pixel mode gives 3 notches.
  return static_cast<float>(-deltaY / per);
}

}  // namespace web
