// text/utf8: character-aware helpers for UTF-8 std::string.
//
// Every position, length and count here is in characters (Unicode code points), never bytes:
// charCount("Syötä paikannimi") is 16. Bad UTF-8 never throws or crashes: each byte that does
// not start a well-formed sequence counts as one character of its own and is passed through
// unchanged. Case mapping and culture-aware comparison go through the platform (ICU on the
// desktop, Intl in the browser); matching (indexOf, startsWith, ...) is ordinal, code point
// by code point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

inline constexpr size_t npos = static_cast<size_t>(-1);

// Default culture when a caller passes an empty locale name.
inline constexpr const char* kDefaultLocale = "fi_FI";

// Length in bytes of the character starting at byte `pos` (1 for a bad byte, 0 at the end).
size_t charLengthAt(std::string_view s, size_t pos);
// Code point of the character at byte `pos`, or -1 when that byte is not a well-formed start.
int32_t codePointAt(std::string_view s, size_t pos);
// Byte offset of character `charIndex`; s.size() when it lies at or past the end.
size_t byteOffset(std::string_view s, size_t charIndex);

size_t charCount(std::string_view s);
// Characters [start, start + count), clipped to the text; "" when start is past the end.
std::string charSubstr(std::string_view s, size_t start, size_t count = npos);
// The character at index i as a string; "" past the end.
std::string charAt(std::string_view s, size_t i);
// Character index of the first match at or after fromChar that starts and ends on character
// boundaries. An empty needle matches at fromChar (if that is within the text).
std::optional<size_t> charIndexOf(std::string_view hay, std::string_view needle, size_t fromChar = 0);

bool startsWith(std::string_view s, std::string_view prefix);
bool endsWith(std::string_view s, std::string_view suffix);
bool contains(std::string_view s, std::string_view needle);

// Culture-aware case mapping ("" = kDefaultLocale). Bad bytes are kept as they are.
std::string toLower(std::string_view s, const std::string& locale = kDefaultLocale);
std::string toUpper(std::string_view s, const std::string& locale = kDefaultLocale);
// Culture-aware order: negative, 0 or positive. One collator per locale and thread is kept,
// as opening one costs far more than a comparison.
int compareCulture(std::string_view a, std::string_view b, const std::string& locale = kDefaultLocale);

// Every piece between separators, empty ones included ("a,,b" -> "a", "", "b").
std::vector<std::string> split(std::string_view s, char sep);
// Without leading and trailing Unicode white space.
std::string trim(std::string_view s);

// Appends the UTF-8 form of a code point (invalid ones become U+FFFD).
void appendCodePoint(std::string& out, int32_t cp);

}  // namespace engine::text
