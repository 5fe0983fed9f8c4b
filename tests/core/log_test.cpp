/*
 * Checks the text of a log line, the routes a line takes from the global log (captures, file,
 * stderr) and runGuarded, which turns a thrown exception into a false result and an error line.
 * Log::global() is shared by the whole process, so a test that changes its clock, file or stderr
 * setting has to undo that before it ends.
 */
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/clock.hpp"
#include "engine/core/guard.hpp"

namespace engine {
namespace {

TEST(Log, LineFormat) {
  struct Case { double time; LogLevel level; const char* text; const char* line; };
  // Time has three decimals, padded to eight characters: 12.3456 gives "  12.346", and a longer
  // time widens the field instead of being cut. Bytes c2 9b are UTF-8 for the control character
  // U+009B and get escaped, while ordinary non-ASCII letters stay. The literal is split before 2J
  // because a hex escape would take the 2 as one more digit.
  for (Case c : {Case{0, LogLevel::Debug, "a", "[   0.000] D a"},
                 Case{12.3456, LogLevel::Warning, "x y", "[  12.346] W x y"},
                 Case{1234567.5, LogLevel::Error, "", "[1234567.500] E "},
                 Case{3, LogLevel::Info, "i", "[   3.000] I i"},
                 // Text from a server cannot start a line of its own or reach the terminal.
                 Case{1, LogLevel::Warning, "a\n[   9.000] E forged\r\t\x1b[31m\x7f\xc2\x9b" "2J\x01",
                      "[   1.000] W a\\n[   9.000] E forged\\r\\t\\x1b[31m\\x7f\\u009b2J\\x01"},
                 Case{1, LogLevel::Info, "Syötä «paikka» \xc2", "[   1.000] I Syötä «paikka» \xc2"}}) {
    EXPECT_EQ(formatLogLine(c.time, c.level, c.text), c.line);
  }
}

TEST(Log, NestedCapturesSeeEveryLineAndTimesComeFromTheClock) {
  Clock clock;
  clock.useVirtual(4);
  clock.beginFrame();
  Log::global().setClock(&clock);
  LogCapture outer(true);
  logInfo("first");
  {
    LogCapture inner(true);
    logWarning("second");
    EXPECT_EQ(inner.lines(), std::vector<std::string>{"[   0.250] W second"});
  }
  logError("third");
  // The clock is a local of this test and must be detached before it dies. Without a clock, lines
  // are stamped 0.000.
  Log::global().setClock(nullptr);
  logDebug("fourth");
  EXPECT_EQ(outer.lines(),
            (std::vector<std::string>{"[   0.250] I first", "[   0.250] W second",
                                      "[   0.250] E third", "[   0.000] D fourth"}));
  EXPECT_TRUE(outer.contains("W second"));
  EXPECT_FALSE(outer.contains("fifth"));
}

TEST(Log, FileSinkAppendsUnlessSilenced) {
  const std::string path = testing::TempDir() + "maasto_log_test.txt";
  // The sink appends, so a file left by an earlier run would add lines to the comparison below.
  std::remove(path.c_str());
  Log& log = Log::global();
  log.setStderr(false);
  ASSERT_TRUE(log.setFile(path));
  logInfo("kept");
  {
    LogCapture silent(true);
    logInfo("hidden");
  }
  {
    // Without the true argument the capture only listens in, and the line still reaches the file.
    LogCapture loud;
    logInfo("seen twice");
    EXPECT_TRUE(loud.contains("seen twice"));
  }
  log.setFile("");
  log.setStderr(true);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[   0.000] I kept\n[   0.000] I seen twice\n");
  LogCapture capture(true);
  EXPECT_FALSE(log.setFile(testing::TempDir() + "no/such/dir/log.txt"));
  EXPECT_TRUE(capture.contains("cannot open log file"));
}

TEST(Guard, ContainsEveryKindOfThrowAndNamesIt) {
  LogCapture capture(true);
  EXPECT_TRUE(runGuarded("quiet step", [] {}));
  EXPECT_FALSE(runGuarded("parse step", [] { throw std::runtime_error("bad number 'x'"); }));
  EXPECT_FALSE(runGuarded("odd step", [] { throw 42; }));
  EXPECT_EQ(capture.lines(),
            (std::vector<std::string>{"[   0.000] E parse step failed: bad number 'x'",
                                      "[   0.000] E odd step failed: unknown exception"}));
}

}  // namespace
}  // namespace engine
