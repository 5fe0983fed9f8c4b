// resources/image: decoded pictures as 8-bit RGBA, top row first.
//
// PNG and JPEG only: those are what the packaged resources and the web images use, and a
// narrow decoder is a smaller target for the downloaded bytes it is fed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// Nothing (and a log line) when the bytes are not a PNG or JPEG that decodes.
std::optional<Image> decodeImage(std::string_view bytes);
// The same, but an image wider or taller than maxSide pixels is refused (with a log line)
// before its pixels are decoded, so a downloaded picture cannot take the memory.
std::optional<Image> decodeImage(std::string_view bytes, int maxSide);

}  // namespace engine
