// lueAika on any text from the server clock endpoint.
#include "app/status/server_time.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  Palvelinaika a = lueAika(fuzz::text(data, size));
  if (a.pvm) fuzz::check(a.pvm->size() <= 10);
  if (a.rinneaika) fuzz::check(a.rinneaika->size() == 4);
  fuzz::check(a.rinneaikanum >= -1 && a.rinneaikanum <= 9999);
  return 0;
}
