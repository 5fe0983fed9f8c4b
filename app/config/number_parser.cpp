#include "app/config/number_parser.hpp"

#include <cstdint>
#include <limits>
#include <optional>

namespace {

// Powers of ten as the nearest floats; longer fractions divide by infinity.
constexpr float kPow10[] = {1e0f,  1e1f,  1e2f,  1e3f,  1e4f,  1e5f,  1e6f,  1e7f,  1e8f,  1e9f,
                            1e10f, 1e11f, 1e12f, 1e13f, 1e14f, 1e15f, 1e16f, 1e17f, 1e18f, 1e19f,
                            1e20f, 1e21f, 1e22f, 1e23f, 1e24f, 1e25f, 1e26f, 1e27f, 1e28f, 1e29f,
                            1e30f, 1e31f, 1e32f, 1e33f, 1e34f, 1e35f, 1e36f, 1e37f, 1e38f};

float pow10f(size_t n) {
  constexpr size_t count = sizeof(kPow10) / sizeof(kPow10[0]);
  return n < count ? kPow10[n] : std::numeric_limits<float>::infinity();
}

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Optional blanks, an optional sign, digits, optional blanks; nothing else. Out of range fails.
std::optional<int64_t> parseInteger(std::string_view s, int64_t lo, int64_t hi) {
  size_t i = 0, n = s.size();
  while (i < n && isBlank(s[i])) ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  size_t digitsStart = i;
  // Accumulate as a negative number so that the most negative value fits.
  int64_t v = 0;
  for (; i < n && isDigit(s[i]); ++i) {
    int d = s[i] - '0';
    if (v < (std::numeric_limits<int64_t>::min() + d) / 10) return std::nullopt;
    v = v * 10 - d;
  }
  if (i == digitsStart) return std::nullopt;
  while (i < n && isBlank(s[i])) ++i;
  if (i != n) return std::nullopt;
  if (!negative) {
    if (v == std::numeric_limits<int64_t>::min()) return std::nullopt;
    v = -v;
  }
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

// Drops the last character, a whole UTF-8 sequence when it is one.
std::string_view dropLastCharacter(std::string_view s) {
  size_t end = s.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return s.substr(0, end);
}

}  // namespace

NumberFormatError::NumberFormatError(std::string_view text)
    : std::runtime_error("muunnaDesimaaliksi: cannot read \"" + std::string(text) + "\" as a number"),
      text_(text) {}

float muunnaDesimaaliksi(std::string_view text) {
  std::string_view s = text;
  int sign = 1;
  if (!s.empty() && s.front() == '-') {
    sign = -1;
    s.remove_prefix(1);
  }

  size_t sep = s.find('.');
  if (sep == std::string_view::npos) sep = s.find(',');
  if (sep == std::string_view::npos) {
    auto whole = parseInteger(s, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (!whole) throw NumberFormatError(text);
    // Integer product wraps like the 32-bit arithmetic it stands for.
    auto product = static_cast<int32_t>(static_cast<uint32_t>(*whole) * static_cast<uint32_t>(sign));
    return static_cast<float>(product);
  }

  // One trailing character such as a line end or ';' is tolerated.
  if (!isDigit(s.back())) s = dropLastCharacter(s);
  if (sep + 1 > s.size()) throw NumberFormatError(text);
  std::string_view wholeText = s.substr(0, sep);
  std::string_view fracText = s.substr(sep + 1);

  auto whole = parseInteger(wholeText, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
  auto frac = parseInteger(fracText, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
  if (!whole || !frac) throw NumberFormatError(text);

  float fraction = static_cast<float>(*frac) / pow10f(fracText.size());
  float sum = fraction + static_cast<float>(*whole);
  return sum * static_cast<float>(sign);
}

