/*
 * Walks UTF-8 text one character at a time and builds counting, slicing, searching and trimming on
 * that walk. decode judges the bytes at one position; charLengthAt and codePointAt put a bounds
 * check in front of it, and the other walkers step by charLengthAt. Inside the text a step is at
 * least one byte, even over bad input, which is what makes the loops end. Nothing is cached, so
 * finding a character by index costs a scan from the start.
 */
#include "engine/text/utf8.hpp"

namespace engine::text {

namespace {

// Unicode's White_Space property: a fixed list, so no culture library is needed for it.
bool isWhiteSpace(int32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000;
}

bool isCont(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one well-formed sequence (no overlongs, surrogates or values past U+10FFFF).
// Returns its length and sets cp, or returns 1 with cp = -1 for a bad byte.
size_t decode(std::string_view s, size_t pos, int32_t& cp) {
  // Reads p[0] unchecked, so pos must be below s.size(); both callers test that first.
  const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + pos;
  size_t left = s.size() - pos;
  unsigned char b = p[0];
  cp = -1;
  if (b < 0x80) { cp = b; return 1; }
  size_t len;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // C0 and C1 are left out because they could only begin overlong forms of ASCII.
  if (b >= 0xC2 && b <= 0xDF) len = 2;
  else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    // The narrowed second byte keeps out overlongs after E0 and F0, surrogates after ED, and
    // values past U+10FFFF after F4.
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 1;
  }
  // The length test must come first, as it keeps p[1] and the later bytes inside the text.
  // Returning 1 skips only the lead byte, so the next byte is judged afresh.
  if (left < len || p[1] < lo || p[1] > hi) return 1;
  for (size_t i = 2; i < len; ++i)
    if (!isCont(p[i])) return 1;
  // The mask strips the length bits of the lead byte. For E2 82 AC it is 0x0F, leaving 2; then 2 *
  // 64 + 2 = 130 and 130 * 64 + 44 = 8364, which is U+20AC.
  int32_t v = b & (0xFF >> (len + 1));
  for (size_t i = 1; i < len; ++i) v = (v << 6) | (p[i] & 0x3F);
  cp = v;
  return len;
}

// bytePos must not exceed s.size(): charLengthAt gives 0 at the end and the loop would never
// finish. In "ä" (C3 A4) offset 1 is no boundary, since the walk goes from 0 to 2.
bool isBoundary(std::string_view s, size_t bytePos) {
  size_t pos = 0;
  while (pos < bytePos) pos += charLengthAt(s, pos);
  return pos == bytePos;
}

}  // namespace

size_t charLengthAt(std::string_view s, size_t pos) {
  if (pos >= s.size()) return 0;
  int32_t cp;
  return decode(s, pos, cp);
}

int32_t codePointAt(std::string_view s, size_t pos) {
  if (pos >= s.size()) return -1;
  int32_t cp;
  decode(s, pos, cp);
  return cp;
}

size_t byteOffset(std::string_view s, size_t charIndex) {
  size_t pos = 0;
  for (size_t i = 0; i < charIndex && pos < s.size(); ++i) pos += charLengthAt(s, pos);
  return pos;
}

size_t charCount(std::string_view s) {
  size_t n = 0;
  for (size_t pos = 0; pos < s.size(); pos += charLengthAt(s, pos)) ++n;
  return n;
}

std::string charSubstr(std::string_view s, size_t start, size_t count) {
  size_t from = byteOffset(s, start);
  size_t to = from;
  for (size_t i = 0; i < count && to < s.size(); ++i) to += charLengthAt(s, to);
  return std::string(s.substr(from, to - from));
}

std::string charAt(std::string_view s, size_t i) { return charSubstr(s, i, 1); }

std::optional<size_t> charIndexOf(std::string_view hay, std::string_view needle, size_t fromChar) {
  size_t pos = 0, index = 0;
  while (index < fromChar && pos < hay.size()) {
    pos += charLengthAt(hay, pos);
    ++index;
  }
  // The text has fewer than fromChar characters. An index just past the last one goes on, so an
  // empty needle can match there.
  if (index < fromChar) return std::nullopt;
  for (;;) {
    // The boundary test refuses a needle that ends inside a character, such as a lone C3 against
    // "ä".
    if (hay.compare(pos, needle.size(), needle) == 0 && pos + needle.size() <= hay.size() &&
        isBoundary(hay.substr(pos), needle.size()))
      return index;
    if (pos >= hay.size()) return std::nullopt;
    pos += charLengthAt(hay, pos);
    ++index;
  }
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix && isBoundary(s, prefix.size());
}

bool endsWith(std::string_view s, std::string_view suffix) {
  // The size test guards the subtraction, which would wrap for a suffix longer than the text.
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix &&
         isBoundary(s, s.size() - suffix.size());
}

bool contains(std::string_view s, std::string_view needle) {
  return charIndexOf(s, needle).has_value();
}

std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    // The rest is added even when empty, so "a," gives "a" and "", and an empty text gives one
    // empty piece.
    if (at == std::string_view::npos) {
      out.emplace_back(s.substr(start));
      return out;
    }
    out.emplace_back(s.substr(start, at - start));
    start = at + 1;
  }
}

std::string trim(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size()) {
    int32_t cp = codePointAt(s, begin);
    if (cp < 0 || !isWhiteSpace(cp)) break;
    begin += charLengthAt(s, begin);
  }
  // Scans forward, since characters are decoded from their first byte. After leading space is
  // gone, "a b " moves end to 1, then 3, and the last space leaves it there. Bad bytes count as
  // text.
  size_t end = begin;  // one past the last non-space character
  for (size_t pos = begin; pos < s.size();) {
    int32_t cp = codePointAt(s, pos);
    pos += charLengthAt(s, pos);
    if (cp < 0 || !isWhiteSpace(cp)) end = pos;
  }
  return std::string(s.substr(begin, end - begin));
}

void appendCodePoint(std::string& out, int32_t cp) {
  if (cp < 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E4 gives C0 | 3 = C3, then 80 | 24 = A4.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace engine::text
