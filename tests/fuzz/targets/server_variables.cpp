// luePalvelinmuuttujat on any text of the server variables file.
#include "app/config/number_parser.hpp"
#include "app/status/server_variables.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  PalvelinmuuttujaTulos t = luePalvelinmuuttujat(fuzz::text(data, size));
  fuzz::check(!t.kesken || !t.virhe.empty());
  return 0;
}
