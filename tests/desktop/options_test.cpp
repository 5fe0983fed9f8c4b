// The maasto program's command line and start, through its exit status and what it prints.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "tests/desktop/run_program.hpp"

namespace desktoptest {
namespace {

// The unnamed stream is destroyed at the end of its statement, so the bytes are on file before the
// path is handed to another process. A file left by an earlier run is overwritten.
std::string tempFile(const std::string& name, const std::string& bytes) {
  const std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Every usage error: status 2 and one line that says what was wrong.
TEST(DesktopOptions, UsageErrorsExitTwoWithOneClearLine) {
  // This file exists, so rows that pass it fail for their other options and not with "no such
  // file".
  const std::string gpx = tempFile("maasto_opts.gpx", "<gpx></gpx>");
  const std::string notDb = tempFile("maasto_opts_notes.txt", "my own notes\n");
  // says is looked for anywhere in the line, so a row may give only the part that matters to it.
  // The first row for an option often holds the full wording with the range and the value that was
  // given, and the later rows only its beginning.
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--dpi", "abc"}, "--dpi wants a number above 0 and at most 10000, got \"abc\""},
      {{"--dpi", "-1"}, "--dpi wants a number"},
      {{"--dpi", "0"}, "--dpi wants a number"},
      {{"--dpi", "nan"}, "--dpi wants a number"},
      {{"--dpi", "inf"}, "--dpi wants a number"},
      {{"--gpx", "/no/such/track.gpx"}, "--gpx: no such file: /no/such/track.gpx"},
      {{"--frames", "-1"}, "--frames wants a whole number from 0 to 100000000, got \"-1\""},
      {{"--frames", "1e3"}, "--frames wants a whole number"},
      {{"--bench-frames", "0"}, "--bench-frames wants a whole number from 1"},
      {{"--size", "20000x20000"}, "--size 20000x20000 is too large: each side at most 16384 pixels"},
      {{"--size", "20x"}, "--size wants WxH"},
      {{"--size", "-5x10"}, "--size wants WxH"},
      {{"--edition", "Nowhere"}, "unknown edition \"Nowhere\" (known: Vaaro, Kupura, Selko, Geopark)"},
      {{"--edition", "vaaro"}, "unknown edition \"vaaro\""},
      {{"--server", "ftp://maker.example"}, "--server wants an http or https URL"},
      {{"--server", "maker.example"}, "--server wants an http or https URL"},
      {{"--server", "http://"}, "--server wants an http or https URL"},
      {{"--server", "https://a b"}, "--server wants an http or https URL"},
      {{"--gpx", gpx, "--location", "64.2,27.7"}, "give at most one"},
      {{"--gpx", gpx, "--gpsd"}, "give at most one"},
      {{"--location", "64.2,27.7", "--gpsd"}, "give at most one"},
      {{"--location", "95,27.7"}, "--location wants LAT,LON"},
      {{"--gpsd", "localhost:"}, "--gpsd wants [HOST:]PORT"},
      {{"--gpsd", "70000"}, "--gpsd wants [HOST:]PORT"},
      {{"--gpsd", ":2947"}, "--gpsd wants [HOST:]PORT"},
      {{"--gpx", gpx, "--gpx-speed", "0"}, "--gpx-speed wants a number above 0"},
      {{"--gpx", gpx, "--gpx-speed", "nan"}, "--gpx-speed wants a number above 0"},
      {{"--device", "toaster"}, "unknown device \"toaster\""},
      {{"--platform", "beos"}, "--platform is android, ios or desktop"},
      {{"--settings", notDb}, "is not an SQLite database; it is left as it is"},
      {{"--no-such-option"}, "--no-such-option"},
      {{"--road-grid", testing::TempDir()}, "--road-grid needs --edition Geopark"},
      {{"--edition", "Geopark", "--road-grid", "/no/such/folder"}, "--road-grid: no such folder: /no/such/folder"},
  };
  for (const auto& c : cases) {
    std::string cmd;
    for (const auto& a : c.args) cmd += a + " ";
    SCOPED_TRACE(cmd);
    ProgramRun r = runMaasto(c.args);
    EXPECT_EQ(r.status, 2) << r.err;
    const auto lines = r.errLines();
    // Stops the test when the count is wrong, since the checks below read lines[0].
    ASSERT_EQ(lines.size(), 1u) << r.err;
    // rfind with position 0 looks only at the start of the line, so this asks for a prefix.
    EXPECT_EQ(lines[0].rfind("maasto: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    EXPECT_EQ(r.out, "");
  }
  // The --settings row above pointed the program at this file. Reading it back shows that the
  // refusal came before anything was written to it.
  std::ifstream in(notDb);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "my own notes\n") << "the user's file is untouched";
  EXPECT_EQ(runMaasto({"--help"}).status, 0);
}

// A normal start of every edition logs its one start line and no warning; debug lines
// only with --verbose.
TEST(DesktopOptions, NormalStartLogsOneLineAndNoWarning) {
  for (const char* edition : {"Vaaro", "Kupura", "Selko", "Geopark"}) {
    SCOPED_TRACE(edition);
    const std::string shot = testing::TempDir() + "maasto_start_" + edition + ".png";
    ProgramRun r = runMaasto({"--edition", edition, "--headless", "--frames", "120", "--screenshot", shot});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = r.errLines();
    // A warning would be a second line on stderr, so the count of one covers it.
    ASSERT_EQ(lines.size(), 1u) << r.err;
    // The match begins after the time stamp and ends before the port number, as both may differ
    // between runs.
    EXPECT_NE(lines[0].find(std::string("] I maasto: ") + edition + ", headless, sample server http://127.0.0.1:"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(", temporary settings"), std::string::npos) << lines[0];
    // Standard output carries the path of the screenshot and nothing else, so a script can read it
    // directly.
    EXPECT_EQ(r.out, shot + "\n");
    std::remove(shot.c_str());
  }
  const std::string shot = testing::TempDir() + "maasto_verbose.png";
  ProgramRun v = runMaasto({"--edition", "Selko", "--headless", "--frames", "10", "--screenshot", shot, "--verbose"});
  EXPECT_EQ(v.status, 0);
  // "] D " is how a debug line's level follows its time stamp.
  EXPECT_NE(v.err.find("] D "), std::string::npos) << v.err;
  std::remove(shot.c_str());
}

// An outside server that takes the connection and never answers does not hold up the
// frames of a headless run (600 frames once took 161 s; the limit only catches a hang).
TEST(DesktopOptions, SilentOutsideServerDoesNotStallAHeadlessRun) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  // The port is left at zero, which makes bind pick a free one, so the test cannot collide with a
  // server already running.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // With a backlog the kernel completes connections that are never accepted. The program therefore
  // sees a working connection and waits for an answer, instead of getting a quick refusal.
  ASSERT_EQ(listen(listener, 16), 0);  // the kernel accepts; nobody ever reads or answers
  socklen_t len = sizeof addr;
  // Reads back the port that bind chose; it is in network byte order, hence ntohs below.
  getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::string server = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
  const std::string shot = testing::TempDir() + "maasto_silent.png";
  ProgramRun r = runMaasto({"--edition", "Vaaro", "--headless", "--server", server, "--frames", "600", "--screenshot", shot},
                    60);
  // The listener stays open for the whole run. Closed earlier, it would turn the silence into a
  // connection error.
  close(listener);
  // A run killed at the limit has status -1, so a hang fails here.
  EXPECT_EQ(r.status, 0) << "still running after 60 s: " << r.err;
  // Shows that the run did use this server and not the built-in sample one.
  EXPECT_NE(r.err.find("server " + server), std::string::npos) << r.err;
  std::remove(shot.c_str());
}

}  // namespace
}  // namespace desktoptest
