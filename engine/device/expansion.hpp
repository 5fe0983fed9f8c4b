// device/expansion: the Android expansion-file service, as a store-published downloader
// offers it: where expansion files live, the paths of the main and patch file when they are
// there, and a fetch that downloads what is missing in the background.
//
// On this machine the store is simulated. The folder is one under the application's data
// folder unless the stored setting "expansionFolder" names another; "fetch" copies the file
// named by the setting "expansionSource" into the folder (under a temporary name first, so a
// half-copied file is never taken for the main file). Files are named as the store names
// them: "main.<version>.<package>.obb" and "patch.<version>.<package>.obb".
//
// Scenes beyond the first may ship inside the main file: such a scene can be loaded only
// after the application has read the main file once (Engine::request, Engine::loadScene).
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class ExpansionFiles {
 public:
  ExpansionFiles() = default;
  ~ExpansionFiles();
  ExpansionFiles(const ExpansionFiles&) = delete;
  ExpansionFiles& operator=(const ExpansionFiles&) = delete;

  std::string packageName = "maasto";
  int versionCode = 1;

  // Set by the engine: the default folder and the two stored settings ("" when unset).
  std::string defaultFolder;
  std::function<std::string(const char* key)> setting;

  // The folder, created when missing; none when there is no usable folder.
  std::optional<std::string> folder() const;
  // The file's path when it is there as a regular file; none when it is missing.
  std::optional<std::string> mainPath(const std::string& folder) const;
  std::optional<std::string> patchPath(const std::string& folder) const;
  // Starts the download of the missing files; a fetch already running is left to finish.
  void fetch();
  int fetchesStarted() const { return fetches_; }
  bool fetchRunning() const { return copying_.load(); }
  // Waits for a running fetch to end (scripted runs, so that they give the same frames).
  void settle();

  // A file the application has read: the main file makes its scenes loadable.
  void noteRead(const std::string& path);
  bool mainRead() const { return mainRead_; }

 private:
  std::string fileName(const char* kind) const;
  std::string settingOr(const char* key, const std::string& fallback) const;

  int fetches_ = 0;
  bool mainRead_ = false;
  std::atomic<bool> copying_{false};
  std::thread copier_;
};

}  // namespace engine
