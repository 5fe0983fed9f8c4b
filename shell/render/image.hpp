// render/image: RGBA8 images in memory, read from and written to files, and how sprite and
// texture names of the scene find their files in the content folder.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace shell::render {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom
  bool empty() const { return width <= 0 || height <= 0; }
};

// Where a name's image came from: the packaged content, or made at run time (a downloaded
// picture), which the renderer keeps only while it is drawn.
enum class ImageSource { None, Packaged, RunTime };

// PNG, JPEG and the other formats stb_image reads; false (and a log line) on failure.
bool readImageFile(const std::string& path, Image& out);
bool writePngFile(const std::string& path, const Image& img);

// Resource names are file names without the extension, optionally with sub-folders
// ("pienoiskuvat/kuva1"); a bare name also finds a file in any sub-folder.
class ContentImages {
 public:
  // Images of the content folder and, when given, of a folder of generated content.
  explicit ContentImages(const std::string& contentDir, const std::string& generatedDir = "");
  // Path of the image file for a name, "" if there is none.
  std::string find(const std::string& name) const;

 private:
  std::unordered_map<std::string, std::string> byName_, byBareName_;
};

}  // namespace shell::render
