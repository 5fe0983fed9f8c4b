/*
 * Turns a resource name into file contents or a decoded picture. Names asked for through text and
 * sharedImage are checked first, then overrides are consulted, and only then is the root folder
 * searched by extension. Pictures end up in one cache shared by packaged, overridden and run-time
 * images, so methods that change where a name's picture comes from must also evict or replace its
 * cache entry.
 */
#include "engine/resources/resources.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty file gives an empty string; nullopt means it could not be opened or read.
std::optional<std::string> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

bool refused(const std::string& name) {
  if (isSafeResourceName(name)) return false;
  logWarning("resources: refused resource name \"" + name + "\"");
  return true;
}

}  // namespace

// The test for ".." is on the text, not on path parts: "icons/foo" passes, while "a..b" is refused
// along with "../a".
bool isSafeResourceName(std::string_view name) {
  return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

Resources::Resources() {
#ifdef MAASTO_CONTENT_DIR
  root_ = std::string(MAASTO_CONTENT_DIR) + "/resources";
#endif
}

// Overrides survive a change of root.
void Resources::setRoot(const std::string& dir) {
  root_ = dir;
  images_.clear();
  runTimeImages_.clear();
}

std::optional<std::string> Resources::findFile(
    const std::string& name, std::initializer_list<const char*> extensions) const {
  // With an error code, is_regular_file reports trouble as false instead of throwing, so an
  // unreadable candidate counts as absent and the next extension is tried.
  std::error_code ec;
  for (const char* ext : extensions) {
    std::string candidate = root_ + "/" + name + ext;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::text(const std::string& name) {
  if (refused(name)) return std::nullopt;
  if (auto it = textOverrides_.find(name); it != textOverrides_.end()) return it->second;
  auto file = findFile(name, {".txt", ".csv", ".json", ""});
  if (!file) return std::nullopt;
  auto data = readWholeFile(*file);
  if (!data) logWarning("resources: cannot read " + *file);
  return data;
}

std::shared_ptr<const Image> Resources::sharedImage(const std::string& name) {
  if (refused(name)) return nullptr;
  if (auto it = images_.find(name); it != images_.end()) return it->second;
  std::optional<std::string> file;
  // An override path is used as given, without the root folder or an added extension.
  if (auto it = imageOverrides_.find(name); it != imageOverrides_.end()) file = it->second;
  else file = findFile(name, {".png", ".jpg", ".jpeg"});
  std::shared_ptr<const Image> result;
  if (file) {
    if (auto bytes = readWholeFile(*file)) {
      if (auto img = decodeImage(*bytes)) result = std::make_shared<const Image>(std::move(*img));
      else logWarning("resources: image " + *file + " does not decode");
    } else {
      logWarning("resources: cannot read " + *file);
    }
  }
  // Since a miss is stored too, a file added later stays unseen until the name is evicted or
  // replaced.
  images_[name] = result;
  return result;
}

std::optional<Image> Resources::image(const std::string& name) {
  if (auto img = sharedImage(name)) return *img;
  return std::nullopt;
}

// The first call for a name may read and decode the whole file; the result then serves later image
// calls.
bool Resources::hasImage(const std::string& name) { return sharedImage(name) != nullptr; }

void Resources::putImage(const std::string& name, Image image) {
  // The cache is looked up before overrides and files, so this picture wins over both. Holders of
  // the earlier picture keep it alive through their own pointer.
  images_[name] = std::make_shared<const Image>(std::move(image));
  runTimeImages_.insert(name);
}

void Resources::dropImage(const std::string& name) {
  images_.erase(name);
  runTimeImages_.erase(name);
}

void Resources::overrideText(const std::string& name, std::string text) {
  textOverrides_[name] = std::move(text);
}

void Resources::overrideImage(const std::string& name, const std::string& filePath) {
  imageOverrides_[name] = filePath;
  images_.erase(name);
  runTimeImages_.erase(name);
}

void Resources::clearOverrides() {
  textOverrides_.clear();
  // Just the overridden names are evicted, so their next lookup goes back to the root folder.
  for (const auto& [name, path] : imageOverrides_) images_.erase(name);
  imageOverrides_.clear();
}

}  // namespace engine
