// Locale-aware case mapping through ICU, applied to the well-formed runs of the text only so
// that bad bytes survive unchanged.
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/text/utf8.hpp"

namespace engine::text {

namespace {

template <class Map>
std::string mapRuns(std::string_view s, const std::string& locale, Map map) {
  icu::Locale loc(locale.empty() ? kDefaultLocale : locale.c_str());
  std::string out;
  out.reserve(s.size());
  size_t pos = 0;
  while (pos < s.size()) {
    size_t runEnd = pos;
    while (runEnd < s.size() && codePointAt(s, runEnd) >= 0) runEnd += charLengthAt(s, runEnd);
    if (runEnd > pos) {
      auto u = icu::UnicodeString::fromUTF8(
          icu::StringPiece(s.data() + pos, static_cast<int32_t>(runEnd - pos)));
      map(u, loc);
      u.toUTF8String(out);
      pos = runEnd;
    } else {
      out += s[pos++];  // a bad byte
    }
  }
  return out;
}

}  // namespace

std::string toLower(std::string_view s, const std::string& locale) {
  return mapRuns(s, locale, [](icu::UnicodeString& u, const icu::Locale& l) { u.toLower(l); });
}

std::string toUpper(std::string_view s, const std::string& locale) {
  return mapRuns(s, locale, [](icu::UnicodeString& u, const icu::Locale& l) { u.toUpper(l); });
}

}  // namespace engine::text
