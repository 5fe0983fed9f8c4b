// engine::decodeImage on any bytes: nothing, or a picture whose pixels fill its size.
#include "engine/resources/image.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  if (auto img = engine::decodeImage(fuzz::text(data, size)))
    fuzz::check(img->width > 0 && img->height > 0 &&
                img->rgba.size() == static_cast<size_t>(img->width) * img->height * 4);
  return 0;
}
