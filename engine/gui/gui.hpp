// gui/gui: the immediate-mode GUI. Behaviours call its controls from their GUI step, which
// the engine runs once per GUI event of a frame (layout, each input event, repaint):
//   gui.beginEvent(e); for each behaviour { gui.setOwner("OBJECT/Class"); b.onGui(); } gui.endEvent();
// The same calls mean different things per event: a mouse event may make a button react,
// a key event edits the focused text field, and the repaint records what is drawn into a
// draw list that the renderer draws and tests read back.
//
// Controls are identified by their call order within the owner during one event, so a
// behaviour must call the same controls in the same order across the events of a frame.
// A mouse press on a control is consumed: later controls in the same event do not see it.
// Main thread only.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gui/font.hpp"
#include "engine/gui/gui_types.hpp"
#include "engine/input/events.hpp"
#include "engine/math/vec.hpp"

namespace engine {

class Gui {
 public:
  Gui();

  GuiSkin skin;
  Color color{1, 1, 1, 1};  // global tint, multiplied into every recorded colour
  bool enabled = true;      // false: controls are drawn but ignore input

  void beginEvent(const GuiEvent& event);
  void endEvent();
  // The event being handled (a default Layout event outside a pass).
  const GuiEvent& event() const { return event_; }
  // True once a control (or useEvent) has taken the current event.
  bool eventUsed() const { return used_; }
  void useEvent() { used_ = true; }
  void setOwner(std::string owner);
  const std::string& owner() const { return owner_; }

  void box(GuiRect rect, const std::string& text, const GuiStyle* style = nullptr);
  void label(GuiRect rect, const std::string& text, const GuiStyle* style = nullptr);
  // True only during the mouse-up that ends a press which began on this button and ends
  // inside it.
  bool button(GuiRect rect, const std::string& text, const GuiStyle* style = nullptr);
  bool imageButton(GuiRect rect, const std::string& texture, const GuiStyle* style = nullptr);
  void drawTexture(GuiRect rect, const std::string& texture);
  // A single-line field: a click focuses it, a click elsewhere unfocuses it; while focused,
  // typed characters are appended and backspace removes the last character. Returns the
  // text after this event's edit. maxLength < 0: no limit, else at most that many characters.
  std::string textField(GuiRect rect, const std::string& text, const GuiStyle* style = nullptr);
  std::string textField(GuiRect rect, const std::string& text, int maxLength,
                        const GuiStyle* style = nullptr);
  // True while some text field holds the keyboard focus.
  bool textFieldFocused() const { return !focus_.empty(); }
  void dropFocus() { focus_.clear(); }

  // Size of the text in the style, padding included.
  Vec2 calcSize(const std::string& text, const GuiStyle& style) const;
  // Height of the text laid out in width (padding included), word-wrapped if the style wraps.
  float calcHeight(const std::string& text, float width, const GuiStyle& style) const;

  // The items of the last completed repaint, in drawing order.
  const std::vector<DrawItem>& drawList() const { return drawList_; }
  // Whether the last repaint's draw list differs from the one before it.
  bool lastRepaintChanged() const { return changed_; }

 private:
  std::string nextControlId();
  // Press tracking shared by the buttons; true on the releasing mouse-up.
  bool pressControl(const GuiRect& rect, const std::string& id);
  // Applies the key event to text; false when the key is not one a field handles.
  bool editText(std::string& text, int maxLength);
  void record(const char* kind, const GuiRect& rect, const std::string& text,
              std::optional<std::string> texture, const GuiStyle& style, Color color,
              bool active);
  bool isRepaint() const { return event_.type == GuiEventType::Repaint; }

  GuiEvent event_;
  bool used_ = false;
  std::string owner_;
  std::unordered_map<std::string, int> controlCounters_;  // per owner, this event
  std::string hot_;    // control holding the current mouse press
  std::string focus_;  // text field holding the keyboard
  std::vector<DrawItem> pending_;
  std::vector<DrawItem> drawList_;
  bool changed_ = false;
};

}  // namespace engine
