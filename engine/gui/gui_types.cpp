/*
 * Builds the built-in skin, turns the text enums into the names a draw list stores and back again,
 * and tints colours. The reverse lookups run each enumerator through the forward function and
 * compare, so every name is spelled in one place only.
 */
#include "engine/gui/gui_types.hpp"

namespace engine {

GuiSkin defaultSkin() {
  GuiSkin s;
  const Color light{0.9f, 0.9f, 0.9f, 1};

  s.box.textColor = light;
  s.box.background = "builtin/box";
  s.box.alignment = TextAnchor::UpperCenter;
  s.box.padding = 4;

  // Labels wrap by default: they are mostly used for running text.
  s.label.textColor = light;
  s.label.wordWrap = true;
  s.label.padding = 2;

  s.button.textColor = light;
  s.button.background = "builtin/button";
  s.button.alignment = TextAnchor::MiddleCenter;
  s.button.padding = 4;

  s.textField.textColor = light;
  s.textField.background = "builtin/textfield";
  s.textField.alignment = TextAnchor::UpperLeft;
  s.textField.padding = 3;
  return s;
}

std::string_view anchorName(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: return "UpperLeft";
    case TextAnchor::UpperCenter: return "UpperCenter";
    case TextAnchor::UpperRight: return "UpperRight";
    case TextAnchor::MiddleLeft: return "MiddleLeft";
    case TextAnchor::MiddleCenter: return "MiddleCenter";
    case TextAnchor::MiddleRight: return "MiddleRight";
    case TextAnchor::LowerLeft: return "LowerLeft";
    case TextAnchor::LowerCenter: return "LowerCenter";
    case TextAnchor::LowerRight: return "LowerRight";
  }
  // Reached only by a value cast from outside the enumerators; it then reads as the default
  // anchor.
  return "UpperLeft";
}

std::string_view fontStyleName(FontStyle s) {
  switch (s) {
    case FontStyle::Normal: return "normal";
    case FontStyle::Bold: return "bold";
    case FontStyle::Italic: return "italic";
    case FontStyle::BoldAndItalic: return "bolditalic";
  }
  return "normal";
}

std::optional<TextAnchor> anchorFromName(std::string_view name) {
  // Relies on the enumerators running from 0 without gaps and on LowerRight being the last. The
  // match is exact, so "upperleft" gives nullopt.
  for (int i = 0; i <= static_cast<int>(TextAnchor::LowerRight); ++i) {
    auto a = static_cast<TextAnchor>(i);
    if (anchorName(a) == name) return a;
  }
  return std::nullopt;
}

std::optional<FontStyle> fontStyleFromName(std::string_view name) {
  // BoldAndItalic must stay the last enumerator, or later ones would not be found.
  for (int i = 0; i <= static_cast<int>(FontStyle::BoldAndItalic); ++i) {
    auto s = static_cast<FontStyle>(i);
    if (fontStyleName(s) == name) return s;
  }
  return std::nullopt;
}

// Alpha is multiplied too and nothing is clamped: 0.9 under a tint of 0.5 gives 0.45, and opaque
// white changes nothing.
Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
