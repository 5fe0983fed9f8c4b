// resources/resources: packaged texts and images looked up by name under one root folder.
//
// A name is a file name without its extension and may include sub-folders
// ("pienoiskuvat/foo"). Names can come from downloaded data, so any name that could leave
// the root is refused. Decoded images are cached because the same icons are asked for on
// every update cycle; texts are read afresh each time since the large tables are parsed once
// and then dropped. Overrides let tests and scenarios swap in their own content.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/resources/image.hpp"

namespace engine {

// False for names that could reach outside the root: empty, absolute, containing "..",
// a backslash or a NUL.
bool isSafeResourceName(std::string_view name);

class Resources {
 public:
  Resources();

  // Also forgets cached images, which belonged to the old root.
  void setRoot(const std::string& dir);
  const std::string& root() const { return root_; }

  // The first of NAME.txt, NAME.csv, NAME.json, NAME that exists.
  std::optional<std::string> text(const std::string& name);
  // NAME.png, NAME.jpg or NAME.jpeg.
  std::optional<Image> image(const std::string& name);
  // The cached decoded image itself, without a copy of its pixels.
  std::shared_ptr<const Image> sharedImage(const std::string& name);
  bool hasImage(const std::string& name);

  // An image made at run time (a downloaded picture) under a name of the caller's choosing;
  // it replaces any image of that name until dropImage.
  void putImage(const std::string& name, Image image);
  void dropImage(const std::string& name);
  // True while name holds an image of putImage: a renderer keeps such a picture only while
  // it is drawn, since it goes when its owner drops it.
  bool isRunTimeImage(const std::string& name) const { return runTimeImages_.count(name) != 0; }

  void overrideText(const std::string& name, std::string text);
  // The image for name is decoded from filePath instead.
  void overrideImage(const std::string& name, const std::string& filePath);
  void clearOverrides();

 private:
  std::optional<std::string> findFile(const std::string& name,
                                      std::initializer_list<const char*> extensions) const;

  std::string root_;
  std::map<std::string, std::string> textOverrides_;
  std::map<std::string, std::string> imageOverrides_;
  // Misses are cached too (as null): a missing icon is asked for as often as a present one.
  std::map<std::string, std::shared_ptr<const Image>> images_;
  std::set<std::string> runTimeImages_;
};

}  // namespace engine
