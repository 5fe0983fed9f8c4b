// text/culture: what a platform's culture library supplies to the text helpers: case mapping
// of well-formed UTF-8 and culture-aware comparison. The desktop asks ICU, the browser its
// Intl; either way the locale is an ICU-style name such as "fi_FI".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::text {

// Appends the case-mapped form of a run that holds only well-formed UTF-8.
void appendCaseMapped(std::string_view run, const std::string& locale, bool upper, std::string& out);

// -1, 0 or 1 in the culture's order; nothing when the platform has no collator for it.
std::optional<int> collate(std::string_view a, std::string_view b, const std::string& locale);

}  // namespace engine::text
