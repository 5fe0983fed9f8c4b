// engine::parseGpsdReport on any line of the gpsd stream.
#include "engine/device/gpsd_client.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  if (auto r = engine::parseGpsdReport(fuzz::text(data, size))) {
    volatile double lat = r->latitude;
    (void)lat;
  }
  return 0;
}
