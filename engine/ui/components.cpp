/*
 * Turns text alignments into names and back, and finds the text that serves as a button's label.
 */
#include "engine/ui/components.hpp"

#include "engine/scene/object.hpp"

namespace engine {

namespace {
// Must keep the order of TextAlignment, because the index is cast to and from the enum.
constexpr const char* kAlignmentNames[] = {
    "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight",
};
}  // namespace

bool parseTextAlignment(const std::string& name, TextAlignment& out) {
  for (int i = 0; i < 9; ++i)
    if (name == kAlignmentNames[i]) {
      // out is written only on a match, so an unknown name leaves the caller's value alone.
      out = static_cast<TextAlignment>(i);
      return true;
    }
  return false;
}

const char* textAlignmentName(TextAlignment a) { return kAlignmentNames[static_cast<int>(a)]; }

UiText* UiButton::label() const {
  for (Object* child : object().children())
    if (auto* t = child->get<UiText>()) return t;
  return object().get<UiText>();
}

}  // namespace engine
