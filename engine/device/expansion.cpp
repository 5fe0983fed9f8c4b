/*
 * Finds the main and patch files in the expansion folder and plays the store's download by copying
 * a local file on a worker thread. Paths are worked out afresh on each call from the settings, the
 * version code and the package name. The frame's thread and the worker share the atomic copying_
 * flag, which the worker clears as its last step; copier_ is touched only outside the worker.
 */
#include "engine/device/expansion.hpp"

#include <filesystem>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine {

namespace fs = std::filesystem;

// The worker uses this object, and destroying a std::thread that is still joinable ends the
// program, so wait for it here.
ExpansionFiles::~ExpansionFiles() {
  if (copier_.joinable()) copier_.join();
}

void ExpansionFiles::settle() {
  if (copier_.joinable()) copier_.join();
}

std::string ExpansionFiles::settingOr(const char* key, const std::string& fallback) const {
  std::string v = setting ? setting(key) : std::string();
  return v.empty() ? fallback : v;
}

std::string ExpansionFiles::fileName(const char* kind) const {
  return std::string(kind) + "." + std::to_string(versionCode) + "." + packageName + ".obb";
}

std::optional<std::string> ExpansionFiles::folder() const {
  const std::string dir = settingOr("expansionFolder", defaultFolder);
  if (dir.empty()) return std::nullopt;
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The error of create_directories is not looked at: what counts is whether a directory is there
  // now.
  if (!fs::is_directory(dir, ec)) return std::nullopt;
  return dir;
}

namespace {

std::optional<std::string> present(const std::string& path) {
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) return path;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ExpansionFiles::mainPath(const std::string& folder) const {
  return present((fs::path(folder) / fileName("main")).string());
}

std::optional<std::string> ExpansionFiles::patchPath(const std::string& folder) const {
  return present((fs::path(folder) / fileName("patch")).string());
}

void ExpansionFiles::fetch() {
  ++fetches_;
  // Tested before the join below, so a call during a running copy returns at once instead of
  // blocking the frame.
  if (copying_.load()) return;
  const auto dir = folder();
  const std::string source = settingOr("expansionSource", "");
  if (!dir || source.empty()) {
    logWarning("expansion files: nothing to download from (no folder, or no setting expansionSource)");
    return;
  }
  const fs::path target = fs::path(*dir) / fileName("main");
  // A finished thread stays joinable until joined, and assigning over a joinable std::thread ends
  // the program.
  if (copier_.joinable()) copier_.join();
  // Raised before the thread exists; set afterwards, it could overwrite the worker's false and
  // block later fetches.
  copying_ = true;
  // The store downloads out of the application's way; the frame goes on meanwhile.
  copier_ = std::thread([this, source, target] {
    std::error_code ec;
    fs::path part = target;
    // The temporary file sits beside the target, so the rename stays within one folder.
    part += ".part";
    fs::copy_file(source, part, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(part, target, ec);
    if (ec) {
      fs::remove(part, ec);
      logWarning("expansion files: download of " + target.filename().string() + " failed");
    }
    copying_ = false;
  });
}

void ExpansionFiles::noteRead(const std::string& path) {
  if (mainRead_) return;
  const auto dir = folder();
  if (!dir) return;
  const auto main = mainPath(*dir);
  std::error_code ec;
  // Compares the files themselves, not the spelling of the paths, so a relative path to the main
  // file counts too.
  if (main && fs::equivalent(*main, path, ec)) mainRead_ = true;
}

}  // namespace engine
