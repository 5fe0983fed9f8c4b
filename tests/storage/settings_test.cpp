#include "engine/storage/settings.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/log.hpp"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::Settings;

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = dir + "/settings.db";
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string integrity(const std::string& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* s = nullptr;
      if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
          sqlite3_step(s) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return verdict;
  }

  static void writeFile(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }

  static std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string dir, path;
};

TEST_F(SettingsTest, ValuesSurviveReopenAndKeepOneKindPerKey) {
  const std::string hostile = "'; DROP TABLE settings; --";
  const std::string withNul("a\0b", 3);
  {
    Settings s;
    ASSERT_TRUE(s.open(path));
    EXPECT_EQ(s.path(), path);
    s.setInt("kieli", 2);
    s.setString("host", "example.org");
    s.setString(hostile, "ä \"quoted\"");
    s.setString("nul", withNul);
    s.setString("empty", "");
    s.setInt("gone", 5);
    s.remove("gone");
    // Switching kinds replaces the value rather than keeping both.
    s.setString("switch", "text");
    s.setInt("switch", -7);
  }
  Settings s;
  ASSERT_TRUE(s.open(path));
  EXPECT_EQ(s.getInt("kieli"), 2);
  EXPECT_EQ(s.getString("host"), "example.org");
  EXPECT_EQ(s.getString(hostile), "ä \"quoted\"");
  EXPECT_EQ(s.getString("nul"), withNul);
  EXPECT_EQ(s.findString("empty"), std::optional<std::string>(""));
  EXPECT_FALSE(s.hasKey("gone"));
  EXPECT_EQ(s.getInt("gone", 9), 9);
  EXPECT_EQ(s.findInt("switch"), -7);
  EXPECT_EQ(s.findString("switch"), std::nullopt);
  // The other kind is not converted: a string key has no int and vice versa.
  EXPECT_EQ(s.findInt("host"), std::nullopt);
  EXPECT_EQ(s.getInt("host", 4), 4);
  EXPECT_EQ(s.getString("kieli", "fb"), "fb");
  EXPECT_TRUE(s.hasKey("host"));
  s.setInt("min", INT_MIN);
  s.setInt("max", INT_MAX);
  EXPECT_EQ(s.getInt("min"), INT_MIN);
  EXPECT_EQ(s.getInt("max"), INT_MAX);
}

TEST_F(SettingsTest, ClosedStoreGivesFallbacksAndRefusesWrites) {
  // A missing folder, a file standing where a folder should be, and a folder as the file.
  writeFile(dir + "/plain", "x");
  for (const std::string& bad : {dir + "/missing/sub/settings.db", dir + "/plain/settings.db", dir}) {
    SCOPED_TRACE(bad);
    LogCapture log(true);
    Settings s;
    EXPECT_FALSE(s.open(bad));
    EXPECT_FALSE(s.isOpen());
    EXPECT_EQ(s.getInt("k", 3), 3);
    EXPECT_EQ(s.getString("k", "fb"), "fb");
    EXPECT_FALSE(s.hasKey("k"));
    s.setInt("k", 1);
    s.remove("k");
    EXPECT_TRUE(log.contains("no database is open"));
  }
  EXPECT_EQ(readFile(dir + "/plain"), "x");
}

// A file that is no database at all is the user's (a wrong --settings argument): it is
// neither moved nor written, and the store stays closed.
TEST_F(SettingsTest, FileThatIsNoDatabaseIsLeftAlone) {
  for (const std::string& bytes : {std::string(3000, '#'), std::string("x"), std::string("SQLite format 2")}) {
    writeFile(path, bytes);
    EXPECT_TRUE(Settings::isForeignFile(path));
    LogCapture log(true);
    Settings s;
    EXPECT_FALSE(s.open(path));
    EXPECT_TRUE(log.contains("is not an SQLite database; it is left as it is"));
    s.setInt("a", 1);
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
  }
  writeFile(path, "");
  EXPECT_FALSE(Settings::isForeignFile(path)) << "an empty file is an empty database";
  EXPECT_FALSE(Settings::isForeignFile(dir + "/missing.db"));
}

// A store in a folder that takes no writes is read as it is, and says so; writes are dropped.
TEST_F(SettingsTest, ReadOnlyFolderIsOpenedReadOnly) {
  {
    Settings s;
    ASSERT_TRUE(s.open(path));
    s.setInt("kieli", 2);
    s.setString("hotspottiedosto", "tallennettu");
  }
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // Root writes anywhere: the check runs as an ordinary user then.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    LogCapture log(true);
    Settings s;
    if (!s.open(path)) _exit(11);
    if (!s.readOnly()) _exit(12);
    if (!log.contains("opened read-only")) _exit(13);
    if (log.contains("integrity")) _exit(14);
    if (s.getInt("kieli") != 2 || s.getString("hotspottiedosto") != "tallennettu") _exit(15);
    s.setInt("kieli", 1);
    if (s.getInt("kieli") != 2) _exit(16);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  fs::permissions(dir, fs::perms::owner_all);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the _exit codes above";
  EXPECT_EQ(fs::directory_iterator(dir)->path(), path) << "nothing was created beside the database";
}

TEST_F(SettingsTest, DamagedFileIsMovedAsideAndReplaced) {
  // A file that claims to be SQLite but whose pages are junk, and one cut in its first page.
  std::string fakeHeader = std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a');
  const std::string cases[] = {fakeHeader, std::string("SQLite format 3\0", 16) + "\x10\x00\x01"};
  int n = 0;
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(n);
    ++n;
    writeFile(path, bytes);
    LogCapture log(true);
    Settings s;
    ASSERT_TRUE(s.open(path));
    std::string aside = path + ".corrupt-" + std::to_string(n);
    EXPECT_TRUE(log.contains("moved to " + aside));
    EXPECT_EQ(readFile(aside), bytes) << "the damaged copy is kept as it was";
    EXPECT_FALSE(s.hasKey("a"));
    s.setInt("a", 1);
    EXPECT_EQ(s.getInt("a"), 1);
    s.close();
    EXPECT_EQ(integrity(path), "ok");
  }
}

TEST_F(SettingsTest, DamageInsideAValidDatabaseIsCaught) {
  {
    Settings s;
    ASSERT_TRUE(s.open(path));
    for (int i = 0; i < 400; ++i) s.setString("key" + std::to_string(i), std::string(100, 'v'));
  }
  // Scribble over the middle pages, leaving the header intact.
  std::string bytes = readFile(path);
  ASSERT_GT(bytes.size(), 16384u);
  for (size_t i = 4096 + 20; i < bytes.size() - 4096; i += 7) bytes[i] = static_cast<char>(i * 31);
  writeFile(path, bytes);
  ASSERT_NE(integrity(path), "ok");

  LogCapture log(true);
  Settings s;
  ASSERT_TRUE(s.open(path));
  EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
  s.setString("fresh", "yes");
  EXPECT_EQ(s.getString("fresh"), "yes");
}

TEST_F(SettingsTest, TemporaryDatabaseIsRemovedOnClose) {
  Settings s;
  s.openTemporary();
  ASSERT_TRUE(s.isOpen());
  std::string file = s.path();
  s.setInt("x", 1);
  EXPECT_TRUE(fs::exists(file));
  s.close();
  EXPECT_FALSE(fs::exists(fs::path(file).parent_path()));
  EXPECT_EQ(s.getInt("x", 8), 8);
}

// A child writes an increasing counter and reports each value once setInt has returned; it
// is killed mid-stream. Every reported value must be in the reopened, intact database.
TEST_F(SettingsTest, AcknowledgedWritesSurviveKill) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    Settings s;
    if (!s.open(path)) _exit(2);
    for (int i = 1;; ++i) {
      s.setInt("counter", i);
      s.setString("text", std::to_string(i));
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  }
  close(fds[1]);
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  int last = 0;
  auto drain = [&] {
    int v;
    while (read(fds[0], &v, sizeof v) == sizeof v) last = v;
  };
  // At least 200 ms of writes, and on a loaded machine until the first one was acknowledged.
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::steady_clock::now() - start; };
  while ((elapsed() < std::chrono::milliseconds(200) || last == 0) && elapsed() < std::chrono::seconds(30)) {
    drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  drain();
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own, status " << status;
  ASSERT_GT(last, 0) << "the child committed nothing in 30 s";

  EXPECT_EQ(integrity(path), "ok");
  Settings s;
  LogCapture log(true);
  ASSERT_TRUE(s.open(path));
  EXPECT_FALSE(log.contains("moved to"));
  EXPECT_GE(s.getInt("counter"), last);
  EXPECT_GE(std::stoi(s.getString("text", "0")), last);
}

// A batch is all or nothing: a write that fails part-way (here refused by a trigger that a
// second connection installs) rolls back the writes before it.
TEST_F(SettingsTest, BatchCommitsAllOrNothing) {
  Settings s;
  ASSERT_TRUE(s.open(path));
  s.setString("file", "old");
  EXPECT_TRUE(s.commit(engine::SettingsBatch().setString("file", "new").setString("date", "24.12.2026")));
  EXPECT_EQ(s.getString("file"), "new");
  EXPECT_EQ(s.getString("date"), "24.12.2026");

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN NEW.key = 'date'"
                         " BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  LogCapture log(true);
  EXPECT_FALSE(s.commit(engine::SettingsBatch().setString("file", "newer").setInt("n", 3).setString("date", "x")));
  EXPECT_TRUE(log.contains("refused"));
  EXPECT_EQ(s.getString("file"), "new");
  EXPECT_FALSE(s.hasKey("n"));
  EXPECT_EQ(s.getString("date"), "24.12.2026");
  // The store goes on working after the rollback.
  s.setInt("n", 4);
  EXPECT_EQ(s.getInt("n"), 4);
}

// A child rewrites a pair of settings as one batch until it is killed: the reopened pair
// always matches.
TEST_F(SettingsTest, KilledBatchNeverLeavesAMismatchedPair) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    Settings s;
    if (!s.open(path)) _exit(2);
    for (int i = 1;; ++i) {
      const std::string v = std::to_string(i);
      s.commit(engine::SettingsBatch().setString("file", std::string(4096, 'a') + v).setString("date", v));
      if (i == 1 && write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  }
  close(fds[1]);
  // The first batch is in before the 150 ms of rewriting that the kill interrupts.
  int eka = 0;
  ASSERT_EQ(read(fds[0], &eka, sizeof eka), static_cast<ssize_t>(sizeof eka));
  close(fds[0]);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own, status " << status;
  Settings s;
  ASSERT_TRUE(s.open(path));
  const std::string date = s.getString("date");
  ASSERT_FALSE(date.empty()) << "the first batch was acknowledged";
  EXPECT_EQ(s.getString("file"), std::string(4096, 'a') + date);
}

}  // namespace
