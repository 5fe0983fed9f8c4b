// input/events: raw input events as injected, and the events handed to the immediate-mode
// GUI (GUI pixels, origin upper left, y down).
#pragma once

#include <string>

#include "engine/math/vec.hpp"

namespace engine {

enum class GuiEventType { Layout, MouseDown, MouseUp, MouseDrag, ScrollWheel, KeyDown, KeyUp, Repaint };

struct GuiEvent {
  GuiEventType type = GuiEventType::Layout;
  Vec2 mousePosition;  // GUI pixels, y down
  int button = 0;
  Vec2 delta;          // drag movement (y down), or wheel: y = -notches (away = up)
  std::string key;     // key name for KeyDown / KeyUp from a key; "" for typed text
  std::string character;  // one typed character (UTF-8) for KeyDown from text input
};

enum class RawEventType {
  TouchDown, TouchMove, TouchUp, TouchCancel,
  MouseDown, MouseMove, MouseUp, Wheel,
  KeyDown, KeyUp, Text,
};

struct RawEvent {
  RawEventType type = RawEventType::MouseMove;
  int id = 0;  // finger id or mouse button
  Vec2 pos;
  float amount = 0;  // wheel notches
  std::string text;  // key name or typed text
};

}  // namespace engine
