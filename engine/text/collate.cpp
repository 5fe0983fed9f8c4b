// Culture-aware comparison through ICU collators. Collators are not safe to share between
// threads, so each thread keeps its own per locale.
#include <map>
#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>

#include "engine/text/utf8.hpp"

namespace engine::text {

namespace {

icu::Collator* collatorFor(const std::string& locale) {
  thread_local std::map<std::string, std::unique_ptr<icu::Collator>> cache;
  const std::string& name = locale.empty() ? std::string(kDefaultLocale) : locale;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second.get();
  UErrorCode err = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale(name.c_str()), err));
  if (U_FAILURE(err)) c.reset();  // compareCulture falls back to code point order
  return cache.emplace(name, std::move(c)).first->second.get();
}

}  // namespace

int compareCulture(std::string_view a, std::string_view b, const std::string& locale) {
  if (icu::Collator* c = collatorFor(locale)) {
    UErrorCode err = U_ZERO_ERROR;
    UCollationResult r = c->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())),
                                        err);
    if (U_SUCCESS(err)) return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
  }
  int r = a.compare(b);  // UTF-8 byte order is code point order
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

}  // namespace engine::text
