// Case mapping and comparison through ICU. Collators are not safe to share between threads,
// so each thread keeps its own per locale.
#include <map>
#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/text/culture.hpp"

namespace engine::text {

namespace {

// The calling thread's cache owns the collator behind the returned pointer. Nothing is erased from
// it, so the pointer lasts as long as the thread, and it must not be handed to another.
icu::Collator* collatorFor(const std::string& name) {
  thread_local std::map<std::string, std::unique_ptr<icu::Collator>> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second.get();
  UErrorCode err = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale(name.c_str()), err));
  // The null is cached as well, so a locale ICU refuses is tried once per thread and then answered
  // from the map.
  if (U_FAILURE(err)) c.reset();
  return cache.emplace(name, std::move(c)).first->second.get();
}

}  // namespace

void appendCaseMapped(std::string_view run, const std::string& locale, bool upper, std::string& out) {
  auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(run.data(), static_cast<int32_t>(run.size())));
  icu::Locale loc(locale.c_str());
  if (upper)
    u.toUpper(loc);
  else
    u.toLower(loc);
  // Appends, so what mapRuns has already put in out stays. The mapped run may differ in length:
  // "ß" in capitals is "SS".
  u.toUTF8String(out);
}

std::optional<int> collate(std::string_view a, std::string_view b, const std::string& locale) {
  icu::Collator* c = collatorFor(locale);
  if (!c) return std::nullopt;
  UErrorCode err = U_ZERO_ERROR;
  UCollationResult r = c->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                      icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), err);
  // An empty result, here or for a missing collator, sends compareCulture to byte order.
  if (U_FAILURE(err)) return std::nullopt;
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

}  // namespace engine::text
