/*
 * Runs an immediate-mode GUI: the caller issues its controls again for each event, and a call
 * handles that event or, on a repaint, adds a DrawItem. beginEvent() opens a pass, setOwner()
 * names whose controls follow, and endEvent() closes the pass and publishes the finished list.
 * Between events a control is known only by an id made from its owner and its place in the call
 * order; hot_ holds the id being pressed and focus_ that of the text field receiving keys. used_
 * marks a press or key as taken, so controls called later do not claim it too.
 */
#include "engine/gui/gui.hpp"

#include <algorithm>
#include <cctype>

#include "engine/text/utf8.hpp"

namespace engine {

namespace {

constexpr int kPrimaryButton = 0;  // left mouse button; touches arrive as it too

bool keyIs(const std::string& key, std::string_view name) {
  return key.size() == name.size() &&
         std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// Typed text that a single-line field accepts: no control characters.
bool printable(std::string_view s) {
  for (size_t pos = 0; pos < s.size();) {
    int32_t cp = text::codePointAt(s, pos);
    if (cp >= 0 && (cp < 0x20 || cp == 0x7F)) return false;
    pos += std::max<size_t>(1, text::charLengthAt(s, pos));
  }
  return !s.empty();
}

uint64_t fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace

Gui::Gui() : skin(defaultSkin()) {}

void Gui::beginEvent(const GuiEvent& event) {
  event_ = event;
  used_ = false;
  owner_.clear();
  ownerObject_ = nullptr;
  ownerHash_ = fnv1a(owner_);
  // Numbering restarts in each pass, which lets a control get the same id as in the event before.
  // hot_ and focus_ are kept for that reason.
  controlCounters_.clear();
  if (isRepaint()) pendingCount_ = 0;
}

void Gui::endEvent() {
  // A press whose control was not drawn at the release must not linger.
  if (event_.type == GuiEventType::MouseUp) hot_ = 0;
  if (isRepaint()) {
    // Drops items left over from a longer earlier list; without this the comparison would see them
    // as a change.
    pending_.resize(pendingCount_);
    changed_ = pending_ != drawList_;
    drawList_.swap(pending_);  // the old list's storage is reused by the next repaint
  }
  event_ = GuiEvent{};
  used_ = false;
  ownerObject_ = nullptr;
}

void Gui::setOwner(std::string owner) {
  owner_ = std::move(owner);
  ownerObject_ = nullptr;
  ownerHash_ = fnv1a(owner_);
}

// Keeps only the address of object; settleOwner() builds the name when it is first needed. The
// string must stay alive and unchanged until then.
void Gui::setOwner(const std::string& object, const char* cls) {
  ownerObject_ = &object;
  ownerClass_ = cls;
}

void Gui::settleOwner() const {
  if (!ownerObject_) return;
  // The owner's storage is reused: no allocation per pass.
  owner_.assign(*ownerObject_);
  owner_ += '/';
  owner_ += ownerClass_;
  ownerHash_ = fnv1a(owner_);
  ownerObject_ = nullptr;
}

const std::string& Gui::owner() const {
  settleOwner();
  return owner_;
}

// Numbers the controls within their owner: the first call gets n = 0 and stores 1, the second gets
// 1 and stores 2. Leaving a control out in one event shifts the ids of those after it, so a press
// or the focus would pass to another control.
Gui::ControlId Gui::nextControlId() {
  settleOwner();
  int n = 0;
  auto it = std::find_if(controlCounters_.begin(), controlCounters_.end(),
                         [this](const auto& c) { return c.first == ownerHash_; });
  if (it == controlCounters_.end())
    controlCounters_.emplace_back(ownerHash_, 1);
  else
    n = it->second++;
  // Mixed so that no id is 0 ("none").
  return (ownerHash_ ^ (static_cast<uint64_t>(n) + 1) * 0x9E3779B97F4A7C15ull) | 1;
}

namespace {
void assignOptional(std::optional<std::string>& dst, const std::string* src) {
  if (!src) {
    dst.reset();
  } else if (dst) {
    dst->assign(*src);
  } else {
    dst.emplace(*src);
  }
}
}  // namespace

void Gui::record(const char* kind, const GuiRect& rect, const std::string& text,
                 const std::string* texture, const GuiStyle& style, Color itemColor, bool active) {
  // Old slots are overwritten rather than rebuilt, so a field not set here would keep its value
  // from an earlier list.
  if (pendingCount_ == pending_.size()) pending_.emplace_back();
  DrawItem& item = pending_[pendingCount_++];
  item.owner.assign(owner());
  item.kind.assign(kind);
  item.rect = rect;
  item.text.assign(text);
  assignOptional(item.texture, texture);
  item.fontSize = style.resolvedFontSize();
  item.color = itemColor;
  const std::string& bg = active && !style.activeBackground.empty() ? style.activeBackground : style.background;
  assignOptional(item.background, bg.empty() ? nullptr : &bg);
  item.align.assign(anchorName(style.alignment));
  item.wrap = style.wordWrap;
  item.fontStyle.assign(fontStyleName(style.fontStyle));
  item.padding = style.padding;
}

void Gui::box(GuiRect rect, const std::string& text, const GuiStyle* style) {
  const GuiStyle& s = style ? *style : skin.box;
  if (isRepaint()) record("box", rect, text, nullptr, s, multiply(s.textColor, color), false);
}

void Gui::label(GuiRect rect, const std::string& text, const GuiStyle* style) {
  const GuiStyle& s = style ? *style : skin.label;
  if (isRepaint()) record("label", rect, text, nullptr, s, multiply(s.textColor, color), false);
}

// A click takes two events: the press stores the id in hot_, and the release counts only for that
// id with the pointer still inside. Pressing on one button and letting go over another clicks
// neither. Where controls overlap, the first one called gets the press.
bool Gui::pressControl(const GuiRect& rect, ControlId id) {
  switch (event_.type) {
    case GuiEventType::MouseDown:
      if (!used_ && enabled && event_.button == kPrimaryButton && rect.contains(event_.mousePosition)) {
        hot_ = id;
        used_ = true;
      }
      return false;
    case GuiEventType::MouseDrag:
      // The pressed control takes the drag even outside its rectangle.
      if (hot_ == id) used_ = true;
      return false;
    case GuiEventType::MouseUp:
      if (hot_ != id) return false;
      hot_ = 0;
      used_ = true;
      return enabled && rect.contains(event_.mousePosition);
    default:
      return false;
  }
}

bool Gui::button(GuiRect rect, const std::string& text, const GuiStyle* style) {
  const GuiStyle& s = style ? *style : skin.button;
  // Taken in every event, even when disabled, so the ids of later controls hold.
  ControlId id = nextControlId();
  bool clicked = pressControl(rect, id);
  if (isRepaint()) record("button", rect, text, nullptr, s, multiply(s.textColor, color), hot_ == id);
  return clicked;
}

bool Gui::imageButton(GuiRect rect, const std::string& texture, const GuiStyle* style) {
  const GuiStyle& s = style ? *style : skin.button;
  ControlId id = nextControlId();
  bool clicked = pressControl(rect, id);
  // An image is tinted by the global colour only; the style's text colour is for text.
  if (isRepaint()) record("image", rect, "", &texture, s, color, hot_ == id);
  return clicked;
}

void Gui::drawTexture(GuiRect rect, const std::string& texture) {
  if (!isRepaint()) return;
  GuiStyle plain;
  record("texture", rect, "", &texture, plain, color, false);
}

std::string Gui::textField(GuiRect rect, const std::string& text, const GuiStyle* style) {
  return textField(rect, text, -1, style);
}

// Returns whether the key was taken, not whether the text changed: escape only drops the focus,
// and backspace on an empty text still returns true.
bool Gui::editText(std::string& text, int maxLength) {
  if (keyIs(event_.key, "backspace") || event_.character == "\b") {
    size_t n = text::charCount(text);
    // Counts characters, not bytes, so a multi-byte letter goes as a whole.
    if (n > 0) text = text::charSubstr(text, 0, n - 1);
    return true;
  }
  if (keyIs(event_.key, "escape")) {
    focus_ = 0;
    return true;
  }
  // Other keys (arrows, return) stay free for the behaviours.
  if (!printable(event_.character)) return false;
  // Appends first and cuts after: with maxLength 3, typing d into abc leaves abc. A negative limit
  // means none.
  text += event_.character;
  if (maxLength >= 0 && text::charCount(text) > static_cast<size_t>(maxLength))
    text = text::charSubstr(text, 0, static_cast<size_t>(maxLength));
  return true;
}

std::string Gui::textField(GuiRect rect, const std::string& text, int maxLength, const GuiStyle* style) {
  std::string out = text;
  textFieldInPlace(rect, out, maxLength, style);
  return out;
}

bool Gui::textFieldInPlace(GuiRect rect, std::string& out, int maxLength, const GuiStyle* style) {
  const GuiStyle& s = style ? *style : skin.textField;
  ControlId id = nextControlId();
  bool edited = false;
  switch (event_.type) {
    case GuiEventType::MouseDown:
      if (!used_ && enabled && event_.button == kPrimaryButton && rect.contains(event_.mousePosition)) {
        // A press inside brings the focus; one outside removes it, even if another control has
        // already taken that press.
        focus_ = id;
        used_ = true;
      } else if (focus_ == id && !rect.contains(event_.mousePosition)) {
        focus_ = 0;
      }
      break;
    case GuiEventType::KeyDown:
      if (focus_ == id && enabled && !used_) {
        if (editText(out, maxLength)) used_ = edited = true;
      }
      break;
    default:
      break;
  }
  if (isRepaint()) record("textfield", rect, out, nullptr, s, multiply(s.textColor, color), focus_ == id);
  return edited;
}

Vec2 Gui::calcSize(const std::string& text, const GuiStyle& style) const {
  Vec2 size = Font::shared().measure(text, style.resolvedFontSize(), style.fontStyle);
  return {size.x + 2 * style.padding, size.y + 2 * style.padding};
}

float Gui::calcHeight(const std::string& text, float width, const GuiStyle& style) const {
  const Font& font = Font::shared();
  int px = style.resolvedFontSize();
  // The padding comes off both sides before wrapping: width 100 with padding 4 wraps at 92. The
  // floor of 1 keeps a very narrow box from passing a zero or negative width.
  float h = style.wordWrap ? font.wrappedHeight(text, std::max(1.f, width - 2 * style.padding), px, style.fontStyle)
                           : font.measure(text, px, style.fontStyle).y;
  return h + 2 * style.padding;
}

}  // namespace engine
