// The desktop's settings store: one SQLite database file.
#include "engine/storage/settings.hpp"

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A write that finds the database locked by another process waits this long before it
// gives up with a log line.
constexpr int kBusyTimeoutMs = 2000;

// Resets a statement when a read or write is done with it, whatever path it took.
struct StatementUse {
  explicit StatementUse(sqlite3_stmt* s) : stmt(s) {}
  ~StatementUse() {
    // A SELECT that stopped on a row keeps its read transaction open until the reset. The reset
    // leaves the bound values in place, so they are cleared separately.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  sqlite3_stmt* stmt;
};

// The key is parameter 1 in all three statements. SQLITE_TRANSIENT makes SQLite copy the text, so
// the string need not outlive the call.
bool bindKey(sqlite3_stmt* stmt, const std::string& key) {
  return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) ==
         SQLITE_OK;
}

bool isDamageCode(int code) {
  // Extended result codes keep the primary code in their low byte: 267 & 0xff is 11,
  // SQLITE_CORRUPT.
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string describe(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// The first free PATH.corrupt-N, so earlier damaged copies are never overwritten.
std::string asideName(const std::string& path) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::string candidate = path + ".corrupt-" + std::to_string(n);
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

// "file:" URI for a read-only open: % ? # and anything unusual are percent-encoded.
std::string readOnlyUri(const std::string& path, bool immutable) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  // Unsigned, because a byte above 127 could otherwise be negative, which neither isalnum nor the
  // index into kHex allows. A space (0x20) becomes %20.
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  return uri + (immutable ? "?immutable=1" : "?mode=ro");
}

bool folderTakesWrites(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  // A bare file name has no parent path and lies in the current folder.
  if (dir.empty()) dir = ".";
  return access(dir.c_str(), W_OK) == 0;
}

// The folder (for the -wal and -shm files) and the file itself must take writes.
bool canWrite(const std::string& path) {
  std::error_code ec;
  // A file that does not exist yet needs only a folder in which it can be created.
  return folderTakesWrites(path) && (!fs::exists(path, ec) || access(path.c_str(), W_OK) == 0);
}

}  // namespace

// One connection and the statements prepared on it. A non-null db is what marks the settings as
// open, and the statements live no longer than it does.
struct Settings::Store {
  // Unusable lets open() move the file aside and start anew; Failed leaves the file where it is.
  enum class OpenResult { Ok, Unusable, Failed };

  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  std::string tempDir;  // set by openTemporary; removed on close

  OpenResult tryOpen(const std::string& path, bool readOnly);
  OpenResult tryOpenReadOnly(const std::string& path);
  bool prepareStatements();
  void finalizeStatements();
  void closeDatabase();
  bool step(sqlite3_stmt* stmt, const char* what, const std::string& key);
  bool bindAndStep(const std::string& key, const std::variant<int, std::string, SettingsBatch::Remove>& value);
  bool exec(const char* sql);
};

Settings::Settings() : store_(std::make_unique<Store>()) {}

Settings::~Settings() { close(); }

bool Settings::isOpen() const { return store_->db != nullptr; }

bool Settings::isForeignFile(const std::string& path) {
  static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  std::error_code ec;
  // A missing or empty file is not foreign: SQLite can start a new database there.
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0 || ec) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char head[16] = {};
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  // A file with content but fewer than 16 bytes cannot hold the header, so it counts as foreign
  // too.
  return n < sizeof head || std::memcmp(head, kMagic, sizeof head) != 0;
}

bool Settings::open(const std::string& path) {
  close();
  if (path.empty()) {
    logError("settings: no database path given");
    return false;
  }
  // Must come before tryOpen: there a file of another kind would be reported as not a database,
  // count as damaged and be moved aside.
  if (isForeignFile(path)) {
    logError("settings: " + path + " is not an SQLite database; it is left as it is");
    return false;
  }
  std::error_code ec;
  // Read-only needs a file that exists. A missing one goes on to tryOpen, whose failure is then
  // logged.
  if (!canWrite(path) && fs::is_regular_file(path, ec)) {
    if (store_->tryOpenReadOnly(path) != Store::OpenResult::Ok) {
      logError("settings: cannot read the database at " + path);
      return false;
    }
    logWarning("settings: " + path + " cannot be written; opened read-only, changes are not kept");
    readOnly_ = true;
    path_ = path;
    return true;
  }
  Store::OpenResult result = store_->tryOpen(path, false);
  if (result == Store::OpenResult::Unusable) {
    // The WAL belongs to the damaged file: left behind it would be replayed into the new one.
    std::string aside = asideName(path);
    // If the move fails, nothing else is touched and the settings stay closed.
    fs::rename(path, aside, ec);
    if (ec) {
      logError("settings: cannot move damaged database " + path + " aside: " + ec.message());
      return false;
    }
    // The WAL goes along with its database, under the matching name. The -shm file is only an
    // index of the WAL and can be dropped. Either may be absent, so ec is not looked at here.
    fs::rename(path + "-wal", aside + "-wal", ec);
    fs::remove(path + "-shm", ec);
    logWarning("settings: damaged database " + path + " moved to " + aside +
               "; starting with empty settings");
    // Tried once more, now with no file at the path; a second failure ends in the error below.
    result = store_->tryOpen(path, false);
  }
  if (result != Store::OpenResult::Ok) {
    logError("settings: cannot open a database at " + path);
    return false;
  }
  path_ = path;
  return true;
}

Settings::Store::OpenResult Settings::Store::tryOpenReadOnly(const std::string& path) {
  // A WAL database is read through its -shm file, which a read-only folder cannot get: there
  // it is read as it stands on disk.
  return tryOpen(readOnlyUri(path, !folderTakesWrites(path)), true);
}

Settings::Store::OpenResult Settings::Store::tryOpen(const std::string& path, bool readOnly) {
  const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  // SQLite usually hands out a connection even when opening fails. It carries the error text and
  // has to be closed, which fail does.
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  bool damaged = false;
  // Every failure below leaves through here. The message and the error code are read from db, so
  // both come before the close. A caller sets damaged beforehand when the error code alone would
  // not show it.
  auto fail = [&](const std::string& what) {
    logWarning("settings: " + what + " (" + path + "): " + describe(db));
    // What cannot be written is not replaced either.
    damaged = !readOnly && (damaged || isDamageCode(db ? sqlite3_extended_errcode(db) : rc));
    sqlite3_close_v2(db);
    db = nullptr;
    return damaged ? OpenResult::Unusable : OpenResult::Failed;
  };
  if (rc != SQLITE_OK) return fail("open failed");
  sqlite3_extended_result_codes(db, 1);
  // Set before the first statement runs, so the check and the table setup wait for a lock too.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // integrity_check is cheap on a store this small and catches damage that a single read
  // would only meet later, in the middle of a run.
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK)
    return fail("integrity check failed");
  rc = sqlite3_step(check);
  std::string verdict;
  // A sound database gives the single row "ok"; otherwise the first row names a problem, and that
  // one is enough for the log.
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(check, 0);
    verdict = text ? reinterpret_cast<const char*>(text) : "";
  }
  // Released before the results are judged, so that no way out leaves a statement open on the
  // connection.
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return fail("integrity check failed");
  if (verdict != "ok") {
    damaged = true;
    return fail("integrity check reports: " + verdict);
  }
  // Stops before the setup, which would write. A file without the table is an error here, not
  // something to create.
  if (readOnly) {
    if (!prepareStatements()) {
      finalizeStatements();
      return fail("no settings table to read");
    }
    return OpenResult::Ok;
  }

  // FULL syncs the WAL on every commit: a setting acknowledged to the caller survives a
  // power cut, not only a killed process. Writes are rare, so the cost does not matter.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"
      " WITHOUT ROWID;";
  // A lock held beyond the timeout is no damage code, so a busy database ends as Failed and is not
  // moved aside.
  if (sqlite3_exec(db, setup, nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail("cannot set up the settings table");
  // CREATE TABLE IF NOT EXISTS accepts any table of that name. Preparing shows whether it has the
  // columns, and the unique key that ON CONFLICT needs.
  if (!prepareStatements()) {
    // A table of the same name with another shape is not ours to use.
    damaged = true;
    finalizeStatements();
    return fail("the settings table has an unexpected shape");
  }
  return OpenResult::Ok;
}

bool Settings::Store::prepareStatements() {
  auto prepare = [&](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  };
  // Stops at the first statement that fails; those after it stay null.
  return prepare("SELECT value FROM settings WHERE key = ?1", &select) &&
         prepare("INSERT INTO settings (key, value) VALUES (?1, ?2)"
                 " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                 &upsert) &&
         prepare("DELETE FROM settings WHERE key = ?1", &remove);
}

void Settings::Store::finalizeStatements() {
  for (sqlite3_stmt** s : {&select, &upsert, &remove}) {
    // Finalizing null does nothing, so this also works after prepareStatements got only part of
    // the way.
    sqlite3_finalize(*s);
    *s = nullptr;
  }
}

void Settings::openTemporary() {
  close();
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "maasto-settings-XXXXXX").string();
  // ec is tested first, so mkdtemp is not called without a temporary folder. It replaces the X's
  // in place, and pattern then holds the real name.
  if (ec || !mkdtemp(pattern.data())) {
    logError("settings: cannot create a temporary folder for the settings database");
    return;
  }
  std::string dir = pattern;
  if (!open(dir + "/settings.db")) {
    fs::remove_all(dir, ec);
    return;
  }
  // Set only after open(), which begins with close(), and close() deletes the folder named here.
  store_->tempDir = dir;
}

void Settings::Store::closeDatabase() {
  if (!db) return;
  // Statements come first: with any left, sqlite3_close_v2 would put off the real closing.
  finalizeStatements();
  sqlite3_close_v2(db);
  db = nullptr;
}

void Settings::close() {
  // The database is closed before its temporary folder is deleted.
  store_->closeDatabase();
  readOnly_ = false;
  if (!store_->tempDir.empty()) {
    std::error_code ec;
    fs::remove_all(store_->tempDir, ec);
    store_->tempDir.clear();
  }
  path_.clear();
}

std::optional<int> Settings::findInt(const std::string& key) const {
  if (!store_->db) return std::nullopt;
  sqlite3_stmt* select = store_->select;
  StatementUse use(select);
  if (!bindKey(select, key)) return std::nullopt;
  int rc = sqlite3_step(select);
  // The value column has no declared type, so SQLite keeps what was bound: an int is found here
  // and a string only by findString.
  if (rc == SQLITE_ROW && sqlite3_column_type(select, 0) == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(select, 0);
    // SQLite integers have 64 bits. 3000000000 exceeds INT_MAX (2147483647), so it is logged and
    // treated as not found instead of being cut.
    if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    logWarning("settings: value of " + key + " does not fit an int");
  } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    logError("settings: reading " + key + " failed: " + describe(store_->db));
  }
  return std::nullopt;
}

std::optional<std::string> Settings::findString(const std::string& key) const {
  if (!store_->db) return std::nullopt;
  sqlite3_stmt* select = store_->select;
  StatementUse use(select);
  if (!bindKey(select, key)) return std::nullopt;
  int rc = sqlite3_step(select);
  if (rc == SQLITE_ROW && sqlite3_column_type(select, 0) == SQLITE_TEXT) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    // SQLite's text is valid only until the statement is reset, so it is copied before use goes
    // out of scope. The byte count keeps zeros inside the text.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(select, 0)));
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    logError("settings: reading " + key + " failed: " + describe(store_->db));
  return std::nullopt;
}

bool Settings::hasKey(const std::string& key) const {
  if (!store_->db) return false;
  sqlite3_stmt* select = store_->select;
  StatementUse use(select);
  // A row of any type counts, so a key can exist while findInt returns nothing for it.
  return bindKey(select, key) && sqlite3_step(select) == SQLITE_ROW;
}

bool Settings::Store::step(sqlite3_stmt* stmt, const char* what, const std::string& key) {
  // None of the writing statements returns rows, so SQLITE_DONE is the one good result.
  if (sqlite3_step(stmt) == SQLITE_DONE) return true;
  logError(std::string("settings: ") + what + " " + key + " failed: " + describe(db));
  return false;
}

// Serves single writes and batches alike. Outside a transaction SQLite commits the statement on
// its own; inside commit() it waits for COMMIT.
bool Settings::Store::bindAndStep(const std::string& key,
                           const std::variant<int, std::string, SettingsBatch::Remove>& value) {
  if (std::holds_alternative<SettingsBatch::Remove>(value)) {
    StatementUse use(remove);
    bindKey(remove, key);
    return step(remove, "removing", key);
  }
  StatementUse use(upsert);
  bindKey(upsert, key);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int64(upsert, 2, *i);
  } else {
    const std::string& v = std::get<std::string>(value);
    sqlite3_bind_text(upsert, 2, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  return step(upsert, "writing", key);
}

bool Settings::Store::exec(const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  logError(std::string("settings: ") + sql + " failed: " + describe(db));
  return false;
}

bool Settings::write(const std::string& key,
                     const std::variant<int, std::string, SettingsBatch::Remove>& value) {
  return store_->bindAndStep(key, value);
}

bool Settings::commit(const SettingsBatch& batch) {
  if (batch.writes_.empty()) return true;
  if (!writable("writing a batch from", batch.writes_.front().first)) return false;
  // IMMEDIATE takes the write lock up front, so a busy database fails before any write.
  Store& st = *store_;
  // Without a begun transaction there is nothing to roll back, so this simply returns.
  if (!st.exec("BEGIN IMMEDIATE")) return false;
  for (const auto& [key, value] : batch.writes_) {
    if (!st.bindAndStep(key, value)) {
      // Undoes the entries already written, so the batch takes effect as a whole or not at all.
      st.exec("ROLLBACK");
      return false;
    }
  }
  if (st.exec("COMMIT")) return true;
  // A COMMIT that fails, for instance on a lock, can leave the transaction open, and the next
  // BEGIN would then be refused.
  st.exec("ROLLBACK");
  return false;
}

}  // namespace engine
