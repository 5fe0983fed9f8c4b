// ui/components: the retained UI's building blocks, attached to scene objects.
//
// An element is an object with a UiRect under an object with a Canvas. Rectangles are
// absolute screen pixels (origin lower left, y up); the content of a ScrollView is laid out
// as seen when scrolled to the top and is moved up by the scroll, clipped to the view.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Object;

// The root of a UI layer; when disabled, nothing under it is drawn or hit.
class Canvas : public Toggle {
 public:
  const char* typeName() const override { return "Canvas"; }
  int sortOrder = 0;  // higher draws on top and is hit first
};

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  ScreenRect intersect(const ScreenRect& o) const;
  bool operator==(const ScreenRect&) const = default;
};

class UiRect : public Toggle {
 public:
  const char* typeName() const override { return "UiRect"; }
  ScreenRect rect;
};

// A coloured or textured box. Like UiText it catches the pointer when raycastTarget is set,
// so it hides what lies under it from clicks.
class Panel : public Toggle {
 public:
  const char* typeName() const override { return "Panel"; }
  std::string image;  // resource name; "" = plain colour
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
};

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
// "UpperLeft" ... "LowerRight"; false for any other name.
bool parseTextAlignment(const std::string& name, TextAlignment& out);
const char* textAlignmentName(TextAlignment a);

class UiText : public Toggle {
 public:
  const char* typeName() const override { return "UiText"; }
  std::string text;
  int fontSize = 14;
  Color color{0.196f, 0.196f, 0.196f, 1};
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool raycastTarget = true;
};

// Clicked by a press and a release over it; its label is the UiText on a child.
class UiButton : public Toggle {
 public:
  const char* typeName() const override { return "UiButton"; }
  bool interactable = true;
  Color color{1, 1, 1, 1};
  std::vector<std::function<void()>> onClick;
  // The label: the first UiText on a direct child (or on the button itself); null if none.
  UiText* label() const;
};

class ScrollView : public Toggle {
 public:
  const char* typeName() const override { return "ScrollView"; }
  float verticalNormalizedPosition = 1;  // 1 = top, 0 = bottom
  float contentHeight = 0;               // pixels; scrolls only when taller than the view
};

}  // namespace engine
