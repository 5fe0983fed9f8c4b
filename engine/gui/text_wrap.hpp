// gui/text_wrap: splitting a text into lines, at hard breaks and by word wrap, given any
// way of measuring one line. Kept apart from the font so the wrapping rules can be checked
// with a simple fixed-width measure.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Width in pixels of a single line (no '\n' in it).
using LineMeasure = std::function<float(std::string_view)>;

// The lines between '\n' characters; "" is one empty line, a trailing '\n' opens another.
std::vector<std::string_view> splitLines(std::string_view text);

// Greedy word wrap at blanks within each hard line: a line takes words while it stays
// within width; the blank at a break is dropped. A word wider than the whole width is cut
// between characters so nothing sticks out. A width of 0 or less disables wrapping.
std::vector<std::string> wrapText(std::string_view text, float width, const LineMeasure& measure);

}  // namespace engine
