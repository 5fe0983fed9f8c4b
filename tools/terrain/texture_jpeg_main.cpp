// maasto-texture-jpeg IN.png OUT.jpg QUALITY: a painted ground texture as JPEG for the browser
// build, where the download counts: the noisy PNG hardly compresses, the JPEG is a fraction of it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/resources/image.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: maasto-texture-jpeg IN.png OUT.jpg QUALITY(1-100)\n");
    return 2;
  }
  char* end = nullptr;
  const long quality = std::strtol(argv[3], &end, 10);
  if (*end != '\0' || quality < 1 || quality > 100) {
    std::fprintf(stderr, "maasto-texture-jpeg: quality '%s' is not 1 to 100\n", argv[3]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const auto img = engine::decodeImage(bytes.str());
  if (!in || !img) {
    std::fprintf(stderr, "maasto-texture-jpeg: cannot read %s as an image\n", argv[1]);
    return 1;
  }
  if (!stbi_write_jpg(argv[2], img->width, img->height, 4, img->rgba.data(), static_cast<int>(quality))) {
    std::fprintf(stderr, "maasto-texture-jpeg: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
