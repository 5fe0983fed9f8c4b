#include "engine/core/charconv_compat.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace engine::compat {

namespace {

// strtod reads more than from_chars does: what it would take differently is refused or cut
// here first. The program runs in the C locale, so '.' is the decimal point.
template <typename T, typename Parse>
std::from_chars_result parse(const char* first, const char* last, T& value, Parse strto) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || *p == '+' || std::isspace(static_cast<unsigned char>(*p))) return {first, std::errc::invalid_argument};
  // "0x1p3" reads as the 0 before the x.
  if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) last = p + 1;
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  T v = strto(text.c_str(), &end);
  const char* stop = first + (end - text.c_str());
  if (stop == first) return {first, std::errc::invalid_argument};
  // strtod also flags a subnormal result; only one that became 0 or infinite is out of range.
  if (errno == ERANGE && (v == 0 || std::isinf(v))) return {stop, std::errc::result_out_of_range};
  value = v;
  return {stop, std::errc()};
}

}  // namespace

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
  return parse(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

std::from_chars_result fromChars(const char* first, const char* last, float& value) {
  return parse(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}

std::to_chars_result toChars(char* first, char* last, double value, std::chars_format fmt, int precision) {
  const char* pattern = fmt == std::chars_format::scientific ? "%.*e"
                     : fmt == std::chars_format::fixed    ? "%.*f"
                     : fmt == std::chars_format::hex      ? "%.*a"
                                                          : "%.*g";
  // A fixed 1e308 with its digits is the longest: about 330 characters before the precision.
  std::string buf(static_cast<size_t>(400 + std::max(precision, 0)), '\0');
  int n = std::snprintf(buf.data(), buf.size(), pattern, precision, value);
  if (n < 0) return {last, std::errc::value_too_large};
  buf.resize(static_cast<size_t>(n));
  if (fmt == std::chars_format::hex) {  // to_chars writes no "0x"
    const size_t x = buf.find_first_of("xX");
    if (x != std::string::npos) buf.erase(x - 1, 2);
  }
  const std::string_view s = buf;
  if (static_cast<size_t>(last - first) < s.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, s.data(), s.size());
  return {first + s.size(), std::errc()};
}

}  // namespace engine::compat
