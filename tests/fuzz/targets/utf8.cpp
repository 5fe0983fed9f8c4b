// The UTF-8 helpers on any bytes. Besides not crashing, cutting a text at any character
// and joining the pieces gives the text back: bad bytes pass through unchanged.
#include "engine/text/utf8.hpp"
#include "tests/fuzz/fuzz_support.hpp"

using namespace engine::text;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  if (size < 2) return 0;
  size_t start = data[0] % 16, count = data[1] % 16;
  std::string_view s = fuzz::text(data + 2, size - 2);

  size_t n = charCount(s);
  fuzz::check(n <= s.size());
  fuzz::check(charSubstr(s, 0) == s);
  std::string head = charSubstr(s, 0, start), tail = charSubstr(s, start);
  fuzz::check(head + tail == std::string(s));
  std::string middle = charSubstr(s, start, count);
  fuzz::check(charCount(middle) <= count);
  fuzz::check(start <= n || middle.empty());
  (void)charAt(s, start);
  (void)charIndexOf(s, middle, count);
  (void)toLower(s);
  (void)toUpper(s, "tr_TR");
  (void)trim(s);
  (void)split(s, ',');
  return 0;
}
