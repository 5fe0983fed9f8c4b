// storage/settings: persistent integer and string settings, in one small SQLite database on
// the desktop and in the browser's localStorage in WebAssembly (see below the class).
//
// Every write is its own committed transaction (WAL, synchronous=FULL), so a killed process
// or a power cut never loses an acknowledged setting nor leaves a half-written one; settings
// that only make sense together are written as one batch, all or none. A file
// that is not a usable database is moved aside (PATH.corrupt-N) and replaced by an empty
// one, so a damaged store costs the user their settings but never the start-up. A file that
// is not an SQLite database at all is the user's: it is never moved or written, the store
// stays closed. A database that cannot be written (a read-only folder or file) is opened
// read-only: its settings are read, writes are dropped. Keys and values are outside input:
// they only ever reach SQL as bound parameters.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Writes gathered to be committed together by Settings::commit.
class SettingsBatch {
 public:
  SettingsBatch& setInt(std::string key, int value);
  SettingsBatch& setString(std::string key, std::string value);
  SettingsBatch& remove(std::string key);
  bool empty() const { return writes_.empty(); }

 private:
  friend class Settings;
  struct Remove {};
  std::vector<std::pair<std::string, std::variant<int, std::string, Remove>>> writes_;
};

class Settings {
 public:
  Settings();
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Creates or opens the database at path. False (with a log line) if no database can be
  // used there; the store then stays closed and reads give their fallbacks.
  bool open(const std::string& path);
  // A fresh database in a new temporary folder, removed again by close().
  void openTemporary();
  void close();
  bool isOpen() const;
  bool readOnly() const { return readOnly_; }
  // True for an existing, non-empty file that does not begin as an SQLite database does.
  static bool isForeignFile(const std::string& path);
  const std::string& path() const { return path_; }

  // A key holds one kind; asking for the other kind finds nothing.
  int getInt(const std::string& key, int fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  std::optional<int> findInt(const std::string& key) const;
  std::optional<std::string> findString(const std::string& key) const;
  bool hasKey(const std::string& key) const;

  // Writing a kind replaces whatever the key held before.
  void setInt(const std::string& key, int value);
  void setString(const std::string& key, const std::string& value);
  void remove(const std::string& key);
  // One transaction for the whole batch: after a failure (logged) or a crash none of its
  // writes is seen. True when it was committed.
  bool commit(const SettingsBatch& batch);

 private:
  struct Store;  // the platform's own: SQLite or localStorage
  bool writable(const char* what, const std::string& key) const;
  bool write(const std::string& key, const std::variant<int, std::string, SettingsBatch::Remove>& value);

  std::unique_ptr<Store> store_;
  bool readOnly_ = false;
  std::string path_;
};

// In the browser the store is the page's localStorage: open(NAME) keeps each setting in the
// item "NAME:key", as "i:" and the decimal integer, "s:" and the text, or "x:" and hex
// digits for a text that is not UTF-8; openTemporary uses sessionStorage, which ends with the
// tab. Each write is one synchronous localStorage call, which the browser keeps across a
// reload; a batch is written in one go and put back as it was when any write of it fails. An
// item that does not read as one of those forms is logged once and read as absent until a
// write replaces it. Without localStorage the store stays closed; when it takes no writes
// (a full quota) the store is read-only.

}  // namespace engine
