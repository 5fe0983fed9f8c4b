#include "engine/resources/image.hpp"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "engine/core/log.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// stb 2.27 reads Huffman tables that a broken file never defined from a fresh malloc, so the
// result depended on whatever the heap held before; zeroed blocks make that deterministic.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(p, size) std::realloc(p, size)
#define STBI_FREE(p) std::free(p)
// Bounds the memory one hostile header can make the decoder ask for.
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// stb_image 2.27 writes past its Huffman size list when a JPEG table declares more than 256
// codes. Every table stb reads starts at the bytes FF C4, so each such place is checked the way
// stb would read it; a false alarm needs junk that is FF C4 followed by an impossible table.
bool huffmanTablesFit(std::string_view b) {
  auto at = [&](size_t i) { return i < b.size() ? static_cast<uint8_t>(b[i]) : 0; };
  for (size_t m = b.find("\xff\xc4"); m != std::string_view::npos; m = b.find("\xff\xc4", m + 1)) {
    long left = ((at(m + 2) << 8) | at(m + 3)) - 2;
    size_t q = m + 4;
    while (left > 0 && q < b.size()) {
      ++q;  // table class and number
      long codes = 0;
      for (int i = 0; i < 16; ++i) codes += at(q++);
      if (codes > 256) return false;
      q += codes;
      left -= 17 + codes;
    }
  }
  return true;
}

// stb grows its buffer to a chunk's stated length before it finds the data missing, so a
// tiny file could make it ask for gigabytes. Such a file could never decode.
bool pngChunksFit(std::string_view b) {
  if (b.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) return true;
  for (size_t p = 8; p + 8 <= b.size();) {
    uint64_t length = (uint32_t(uint8_t(b[p])) << 24) | (uint32_t(uint8_t(b[p + 1])) << 16) |
                      (uint32_t(uint8_t(b[p + 2])) << 8) | uint32_t(uint8_t(b[p + 3]));
    if (b.substr(p + 4, 4) == "IEND") return true;
    if (length + 12 > b.size() - p) return false;
    p += 12 + length;
  }
  return true;
}

// stb 2.27 copies an empty first IDAT chunk into a buffer it has not allocated yet (a memcpy
// from null). An empty chunk carries no data, so a copy without such chunks decodes the same.
std::optional<std::string> withoutEmptyPngData(std::string_view b) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  if (b.substr(0, 8) != kSignature) return std::nullopt;
  auto be32 = [&](size_t i) {
    return (uint32_t(uint8_t(b[i])) << 24) | (uint32_t(uint8_t(b[i + 1])) << 16) |
           (uint32_t(uint8_t(b[i + 2])) << 8) | uint32_t(uint8_t(b[i + 3]));
  };
  std::optional<std::string> out;
  size_t p = 8;
  while (p + 12 <= b.size()) {
    size_t chunk = 12 + size_t(be32(p));
    bool empty = be32(p) == 0 && b.substr(p + 4, 4) == "IDAT";
    if (empty && !out) out.emplace(b.substr(0, p));
    if (!empty && out) out->append(b.substr(p, std::min(chunk, b.size() - p)));
    if (chunk > b.size() - p) return out;
    if (b.substr(p + 4, 4) == "IEND") break;
    p += chunk;
  }
  if (out) out->append(b.substr(p));
  return out;
}
}  // namespace

std::optional<Image> decodeImage(std::string_view bytes, int maxSide) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
    logWarning("image: no data to decode");
    return std::nullopt;
  }
  // A PNG has no such tables, and its compressed data may hold FF C4 anywhere. Anything else
  // may reach stb's JPEG reader (which skips any run of FF fill bytes before the first marker).
  const bool png = bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
  if (!png && !huffmanTablesFit(bytes)) {
    logWarning("image: cannot decode (bad Huffman table)");
    return std::nullopt;
  }
  if (!pngChunksFit(bytes)) {
    logWarning("image: cannot decode (PNG chunk longer than the file)");
    return std::nullopt;
  }
  std::optional<std::string> cleaned = withoutEmptyPngData(bytes);
  if (cleaned) bytes = *cleaned;
  int w = 0, h = 0, channels = 0;
  if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h,
                            &channels) &&
      (w > maxSide || h > maxSide)) {
    logWarning("image: " + std::to_string(w) + "x" + std::to_string(h) + " is larger than " +
               std::to_string(maxSide) + " pixels a side");
    return std::nullopt;
  }
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    logWarning(std::string("image: cannot decode (") + stbi_failure_reason() + ")");
    return std::nullopt;
  }
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  return img;
}

std::optional<Image> decodeImage(std::string_view bytes) { return decodeImage(bytes, INT_MAX); }

}  // namespace engine
