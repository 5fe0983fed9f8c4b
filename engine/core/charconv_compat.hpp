// core/charconv_compat: floating-point std::from_chars and std::to_chars (with a format and
// a precision) where the standard library lacks them, as the libc++ of Debian's emscripten
// does. The browser build includes this header in every file, so callers keep writing the
// standard names. The readings behind it are built everywhere and held to the standard ones.
#pragma once

#include <charconv>
#include <version>

namespace engine::compat {

// As std::from_chars in its general format: no leading blanks or '+', no hex prefix, the
// value left alone on an error. Through strtod in the C locale.
std::from_chars_result fromChars(const char* first, const char* last, double& value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
// As std::to_chars with a format and a precision: printf's %.*g, %.*e, %.*f or %.*a.
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format fmt, int precision);

}  // namespace engine::compat

#if !defined(__cpp_lib_to_chars) && defined(_LIBCPP_VERSION)
namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return engine::compat::fromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return engine::compat::fromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt, int precision) {
  return engine::compat::toChars(first, last, value, fmt, precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt, int precision) {
  return engine::compat::toChars(first, last, value, fmt, precision);
}
}  // namespace std
#endif
