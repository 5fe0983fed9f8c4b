// muunnaDesimaaliksi on any text: a value or NumberFormatError, nothing else.
#include "app/config/number_parser.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    volatile float v = muunnaDesimaaliksi(fuzz::text(data, size));
    (void)v;
  } catch (const NumberFormatError&) {
  }
  return 0;
}
