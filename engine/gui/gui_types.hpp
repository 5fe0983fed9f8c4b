// gui/gui_types: the value types of the immediate-mode GUI: rectangles, styles, the skin
// and the draw items a repaint pass records.
//
// GUI rectangles are pixels with the origin at the upper left and y down. A style is a plain
// value: behaviours copy a skin style and change it. Built-in backgrounds are named
// "builtin/box", "builtin/button" and "builtin/textfield"; the renderer draws those itself,
// any other background name is a texture from the resources.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vec.hpp"

namespace engine {

struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;
  // Half-open, so that two rectangles sharing an edge never both claim a point.
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const GuiRect&) const = default;
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Pixel size used when a style leaves fontSize at 0.
inline constexpr int kDefaultFontSize = 14;

struct GuiStyle {
  int fontSize = 0;  // 0 = kDefaultFontSize
  Color textColor{0, 0, 0, 1};
  std::string background;        // texture name, or "" for none
  std::string activeBackground;  // while a control is pressed; "" = background
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  FontStyle fontStyle = FontStyle::Normal;
  float padding = 0;  // pixels, on every side

  int resolvedFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
};

// The built-in styles; a Gui starts with defaultSkin().
struct GuiSkin {
  GuiStyle box, label, button, textField;
};
GuiSkin defaultSkin();

// One drawn element of a repaint, in drawing order.
struct DrawItem {
  std::string owner;  // "OBJECT/Class" of the behaviour that drew it
  std::string kind;   // "box", "label", "button", "image", "texture", "textfield"
  GuiRect rect;
  std::string text;
  std::optional<std::string> texture;
  int fontSize = kDefaultFontSize;
  Color color;  // style text colour times the global colour; the tint for images
  std::optional<std::string> background;
  std::string align;  // "UpperLeft" ... "LowerRight"
  bool wrap = false;
  std::string fontStyle;  // "normal", "bold", "italic", "bolditalic"
  float padding = 0;      // text sits this far inside rect, as calcSize and calcHeight assume
  bool operator==(const DrawItem&) const = default;
};

std::string_view anchorName(TextAnchor a);
std::string_view fontStyleName(FontStyle s);
// The inverse of the two above, for readers of a draw list; nullopt for an unknown name.
std::optional<TextAnchor> anchorFromName(std::string_view name);
std::optional<FontStyle> fontStyleFromName(std::string_view name);
// Component-wise product, as a tint multiplies a colour.
Color multiply(Color a, Color b);

}  // namespace engine
