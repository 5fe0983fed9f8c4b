// Locale-aware case mapping, applied to the well-formed runs of the text only so that bad
// bytes survive unchanged.
#include "engine/text/culture.hpp"
#include "engine/text/utf8.hpp"

namespace engine::text {

namespace {

std::string mapRuns(std::string_view s, const std::string& locale, bool upper) {
  const std::string& name = locale.empty() ? std::string(kDefaultLocale) : locale;
  std::string out;
  out.reserve(s.size());
  size_t pos = 0;
  while (pos < s.size()) {
    size_t runEnd = pos;
    while (runEnd < s.size() && codePointAt(s, runEnd) >= 0) runEnd += charLengthAt(s, runEnd);
    if (runEnd > pos) {
      appendCaseMapped(s.substr(pos, runEnd - pos), name, upper, out);
      pos = runEnd;
    } else {
      out += s[pos++];  // a bad byte
    }
  }
  return out;
}

}  // namespace

std::string toLower(std::string_view s, const std::string& locale) { return mapRuns(s, locale, false); }

std::string toUpper(std::string_view s, const std::string& locale) { return mapRuns(s, locale, true); }

int compareCulture(std::string_view a, std::string_view b, const std::string& locale) {
  if (auto r = collate(a, b, locale.empty() ? std::string(kDefaultLocale) : locale)) return *r;
  int r = a.compare(b);  // UTF-8 byte order is code point order
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

}  // namespace engine::text
