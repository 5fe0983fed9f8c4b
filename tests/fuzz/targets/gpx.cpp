// engine::parseGpx on any bytes.
#include <cmath>

#include "engine/device/gpx.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  for (const auto& p : engine::parseGpx(fuzz::text(data, size))) {
    // The volatile store forces every number to be read, so a sanitizer can notice a bad one.
    // Absent values count as 0.
    volatile double sum = p.latitude + p.longitude + p.elevation.value_or(0) + p.time.value_or(0);
    (void)sum;
  }
  return 0;
}
