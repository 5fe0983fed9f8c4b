// engine::parseIsoTime on any text: a time is a finite number of seconds.
#include <cmath>

#include "engine/device/iso_time.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (auto t = engine::parseIsoTime(fuzz::text(data, size))) fuzz::check(std::isfinite(*t));
  return 0;
}
