// Case mapping and comparison through the browser's Intl. ICU names ("fi_FI",
// "fi_FI.UTF-8") become language tags ("fi-FI"); a locale the browser does not know gets
// the root rules, as ICU gives them, rather than the browser's own language.
#include <emscripten.h>

#include "engine/core/browser/js_text.hpp"
#include "engine/text/culture.hpp"

namespace {

// One Intl.Collator per locale, made once: making one costs far more than a comparison.
EM_JS(int, maasto_intl_compare, (const char* a, int aLen, const char* b, int bLen, const char* loc, int locLen), {
  var dec = new TextDecoder();
  var tag = dec.decode(HEAPU8.subarray(loc, loc + locLen));
  var cache = Module.maastoCollators || (Module.maastoCollators = new Map());
  var c = cache.get(tag);
  if (c === undefined) {
    var bcp = tag.split("@")[0].split(".")[0].replace(/_/g, "-");
    try {
      c = new Intl.Collator(Intl.Collator.supportedLocalesOf([bcp]).length ? bcp : "und");
    } catch (e) {
      c = null;
    }
    cache.set(tag, c);
  }
  if (c === null) return 2;
  var r = c.compare(dec.decode(HEAPU8.subarray(a, a + aLen)), dec.decode(HEAPU8.subarray(b, b + bLen)));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
});

EM_JS(int, maasto_intl_case, (const char* s, int len, const char* loc, int locLen, int upper), {
  var dec = new TextDecoder();
  var text = dec.decode(HEAPU8.subarray(s, s + len));
  var bcp = dec.decode(HEAPU8.subarray(loc, loc + locLen)).split("@")[0].split(".")[0].replace(/_/g, "-");
  var out;
  try {
    out = upper ? text.toLocaleUpperCase(bcp) : text.toLocaleLowerCase(bcp);
  } catch (e) {
    out = upper ? text.toUpperCase() : text.toLowerCase();
  }
  var bytes = new TextEncoder().encode(out);
  Module.maastoStaged = bytes;
  return bytes.length;
});

}  // namespace

namespace engine::text {

void appendCaseMapped(std::string_view run, const std::string& locale, bool upper, std::string& out) {
  const int n = maasto_intl_case(run.data(), static_cast<int>(run.size()), locale.data(),
                                 static_cast<int>(locale.size()), upper ? 1 : 0);
  out += js::takeStagedText(n).value_or(std::string(run));
}

std::optional<int> collate(std::string_view a, std::string_view b, const std::string& locale) {
  const int r = maasto_intl_compare(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                                    locale.data(), static_cast<int>(locale.size()));
  if (r == 2) return std::nullopt;
  return r;
}

}  // namespace engine::text
