// readGeoPosition on any text, with and without the longitude-first rule in play.
#include "app/config/geo.hpp"
#include "app/config/number_parser.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (float key : {0.0f, 40.0f}) {
    try {
      volatile float n = readGeoPosition(fuzz::text(data, size), key).N;
      (void)n;
    } catch (const NumberFormatError&) {
    }
  }
  return 0;
}
