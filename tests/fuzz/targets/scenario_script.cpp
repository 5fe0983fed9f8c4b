// scenario::parseScript and unescapeText on any text.
#include "shell/scenario/script.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  std::string_view text = fuzz::text(data, size);
  scenario::ParseResult r = scenario::parseScript(text);
  int last = 0;
  for (const auto& c : r.commands) {
    // Lines count from 1 and must strictly rise: commands stay in script order and no two of them
    // share a line.
    fuzz::check(c.line > last && !c.name.empty());
    last = c.line;
  }
  (void)scenario::unescapeText(text);
  return 0;
}
