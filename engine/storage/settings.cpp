// What every platform's settings store shares: fallbacks, the refusal of writes to a closed
// or read-only store, and batches.
#include "engine/storage/settings.hpp"

#include "engine/core/log.hpp"

namespace engine {

// findInt gives nothing for an absent key or one that holds a string, so both end in the fallback;
// a stored 0 is a found value and comes back as 0.
int Settings::getInt(const std::string& key, int fallback) const { return findInt(key).value_or(fallback); }

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
  return findString(key).value_or(fallback);
}

bool Settings::writable(const char* what, const std::string& key) const {
  // Read-only is tested before open, so a write dropped by a read-only store leaves a debug line
  // and not the warning kept for a closed one.
  if (readOnly_) {
    logDebug(std::string("settings: ") + what + " " + key + " dropped, the database is read-only");
    return false;
  }
  if (isOpen()) return true;
  logWarning(std::string("settings: ") + what + " " + key + " ignored, no database is open");
  return false;
}

void Settings::setInt(const std::string& key, int value) {
  if (writable("writing", key)) write(key, value);
}

void Settings::setString(const std::string& key, const std::string& value) {
  if (writable("writing", key)) write(key, value);
}

void Settings::remove(const std::string& key) {
  // A removal travels through write as a third kind of value beside int and string.
  if (writable("removing", key)) write(key, SettingsBatch::Remove{});
}

SettingsBatch& SettingsBatch::setInt(std::string key, int value) {
  // Only queues: repeated calls for one key are all kept, in call order, until Settings::commit
  // takes the batch.
  writes_.emplace_back(std::move(key), value);
  return *this;
}

SettingsBatch& SettingsBatch::setString(std::string key, std::string value) {
  writes_.emplace_back(std::move(key), std::move(value));
  return *this;
}

SettingsBatch& SettingsBatch::remove(std::string key) {
  writes_.emplace_back(std::move(key), Remove{});
  return *this;
}

}  // namespace engine
