/*
 * Loads and saves RGBA8 images through stb_image, and indexes image folders so that a resource
 * name can be turned into a path. The index is built once in the constructor and not refreshed, so
 * files added later are not found. Lookup yields only a path; reading the pixels is a separate
 * step.
 */
#include "shell/render/image.hpp"

#include <cstring>
#include <filesystem>

#include "engine/core/log.hpp"

// Static, so that another module's copy of stb cannot clash with this one at
// link time.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace shell::render {

bool readImageFile(const std::string& path, Image& out) {
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb expand any file to four channels; n receives the file's own count and is
  // not used. On failure out keeps its former contents.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    engine::logWarning("render: cannot read image " + path + ": " + stbi_failure_reason());
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

bool writePngFile(const std::string& path, const Image& img) {
  // stb reads width * height * 4 bytes straight from the pointer, so a shorter buffer must be
  // refused here.
  if (img.empty() || img.rgba.size() < static_cast<size_t>(img.width) * img.height * 4) {
    engine::logWarning("render: no image to write to " + path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4)) {
    engine::logWarning("render: cannot write " + path);
    return false;
  }
  return true;
}

static bool isImageExtension(std::string ext) {
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF.
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".tga" || ext == ".bmp";
}

ContentImages::ContentImages(const std::string& contentDir, const std::string& generatedDir) {
  namespace fs = std::filesystem;
  // The content folder goes first and emplace keeps an existing entry, so packaged content wins
  // over a generated file of the same name.
  for (const std::string& dir : {contentDir, generatedDir}) {
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (ec) break;
      if (!it->is_regular_file(ec) || !isImageExtension(it->path().extension().string())) continue;
      fs::path rel = fs::relative(it->path(), dir, ec);
      // The key is the path below the folder without its extension: "images/icons/a.png" becomes
      // "images/icons/a". Letter case is kept, so lookups are case-sensitive.
      std::string name = (rel.parent_path() / rel.stem()).generic_string();
      byName_.emplace(name, it->path().string());
      byBareName_.emplace(it->path().stem().string(), it->path().string());
    }
  }
}

std::string ContentImages::find(const std::string& name) const {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  // Images sit under a folder of their kind ("images/icons/..."): match the
  // name's tail.
  for (const auto& [key, path] : byName_)
    if (key.size() > name.size() && key.compare(key.size() - name.size(), name.size(), name) == 0 &&
        key[key.size() - name.size() - 1] == '/')
      return path;
  if (auto it = byBareName_.find(name); it != byBareName_.end()) return it->second;
  return {};
}

}  // namespace shell::render
