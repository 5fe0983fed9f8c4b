// Case mapping and comparison through the browser's Intl. ICU names ("fi_FI",
// "fi_FI.UTF-8") become language tags ("fi-FI"); a locale the browser does not know gets
// the root rules, as ICU gives them, rather than the browser's own language.
#include <emscripten.h>

#include "engine/core/browser/js_text.hpp"
#include "engine/text/culture.hpp"

namespace {

// One Intl.Collator per locale, made once: making one costs far more than a comparison.
EM_JS(int, maasto_intl_compare, (const char* a, int aLen, const char* b, int bLen, const char* loc, int locLen), {
  var dec = Module.maastoDecoder || (Module.maastoDecoder = new TextDecoder());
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

// Only Lithuanian, Turkish, Azeri and (for capitals) Greek map case by rules of their own;
// every other language maps as the root does, and the browser's root mapping is many times
// faster than its locale-aware one. A place search maps thousands of names, so the coders
// and each locale's choice are kept.
EM_JS(int, maasto_intl_case, (const char* s, int len, const char* loc, int locLen, int upper), {
  var k = Module.maastoCase || (Module.maastoCase = {dec: new TextDecoder(), enc: new TextEncoder(), tags: new Map()});
  var name = k.dec.decode(HEAPU8.subarray(loc, loc + locLen));
  var bcp = k.tags.get(name);
  if (bcp === undefined) {
    bcp = name.split("@")[0].split(".")[0].replace(/_/g, "-");
    try {
      "a".toLocaleLowerCase(bcp);
      if (["lt", "tr", "az", "el"].indexOf(bcp.split("-")[0].toLowerCase()) < 0) bcp = null;
    } catch (e) {
      bcp = null;
    }
    k.tags.set(name, bcp);
  }
  var text = k.dec.decode(HEAPU8.subarray(s, s + len));
  var out = bcp === null ? (upper ? text.toUpperCase() : text.toLowerCase())
                         : (upper ? text.toLocaleUpperCase(bcp) : text.toLocaleLowerCase(bcp));
  Module.maastoStaged = k.enc.encode(out);
  return Module.maastoStaged.length;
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
