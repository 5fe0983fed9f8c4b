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

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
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
  // The same for "OBJECT/Class". The name is put together and hashed only when one of the
  // owner's controls needs it, so the many owners that draw nothing in an event cost nothing;
  // `object` must outlive the owner's turn (the engine passes the object's own name).
  void setOwner(const std::string& object, const char* cls);
  const std::string& owner() const;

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
  // The same field editing `text` where it stands (no copy of it): true when this event
  // edited it.
  bool textFieldInPlace(GuiRect rect, std::string& text, int maxLength = -1, const GuiStyle* style = nullptr);
  // True while some text field holds the keyboard focus.
  bool textFieldFocused() const { return focus_ != 0; }
  void dropFocus() { focus_ = 0; }

  // Size of the text in the style, padding included.
  Vec2 calcSize(const std::string& text, const GuiStyle& style) const;
  // Height of the text laid out in width (padding included), word-wrapped if the style wraps.
  float calcHeight(const std::string& text, float width, const GuiStyle& style) const;

  // The items of the last completed repaint, in drawing order.
  const std::vector<DrawItem>& drawList() const { return drawList_; }
  // Whether the last repaint's draw list differs from the one before it.
  bool lastRepaintChanged() const { return changed_; }

 private:
  // Control ids are numbers (owner hash and call order), so a pass allocates nothing.
  using ControlId = uint64_t;
  ControlId nextControlId();
  // Press tracking shared by the buttons; true on the releasing mouse-up.
  bool pressControl(const GuiRect& rect, ControlId id);
  // Applies the key event to text; false when the key is not one a field handles.
  bool editText(std::string& text, int maxLength);
  // Writes into a reused slot of the pending list: steady repaints allocate nothing.
  void record(const char* kind, const GuiRect& rect, const std::string& text,
              const std::string* texture, const GuiStyle& style, Color color, bool active);
  bool isRepaint() const { return event_.type == GuiEventType::Repaint; }

  // Puts the pending "OBJECT/Class" together once it is asked for.
  void settleOwner() const;

  GuiEvent event_;
  bool used_ = false;
  mutable std::string owner_;
  mutable uint64_t ownerHash_ = 0;
  mutable const std::string* ownerObject_ = nullptr;  // set: owner_ and its hash are still to build
  const char* ownerClass_ = "";
  std::vector<std::pair<uint64_t, int>> controlCounters_;  // per owner, this event
  ControlId hot_ = 0;    // control holding the current mouse press (0 = none)
  ControlId focus_ = 0;  // text field holding the keyboard (0 = none)
  std::vector<DrawItem> pending_;
  size_t pendingCount_ = 0;
  std::vector<DrawItem> drawList_;
  bool changed_ = false;
};

}  // namespace engine
