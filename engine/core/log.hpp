// core/log: the engine's debug log. Time-stamped lines go to stderr and, when set, to a file;
// failures are reported here and never shown to the user. Tests read what was logged through
// LogCapture. Safe to call from any thread (a test server may log from its own).
//   [  12.345] W download failed: http://...: HTTP 404
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Clock;
class LogCapture;

enum class LogLevel { Debug, Info, Warning, Error };

// One letter per level as written in a line: D, I, W, E.
char logLevelLetter(LogLevel level);
// "[  12.345] W text": the time right-aligned in 8 characters with 3 decimals. Much of what
// is logged comes from the network, so control characters (C0, DEL and C1) are written
// escaped (\n, \r, \t, \x1b, \u009b): a server cannot forge log lines or drive a terminal.
std::string formatLogLine(double time, LogLevel level, std::string_view text);
// The escaping of formatLogLine, appended to out.
void appendEscaped(std::string& out, std::string_view text);

class Log {
 public:
  static Log& global();
  ~Log();

  // Appends to the file at path ("" closes the file sink). Returns false when it cannot be opened.
  bool setFile(const std::string& path);
  void setStderr(bool on);
  // Stderr shows lines of this level and above; the file and captures get every line.
  void setStderrLevel(LogLevel level);
  // Line times come from this clock (none: 0). The clock must outlive its attachment.
  void setClock(const Clock* clock);

  void write(LogLevel level, std::string_view text);

 private:
  friend class LogCapture;
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  bool stderr_ = true;
  LogLevel stderrLevel_ = LogLevel::Debug;
  const Clock* clock_ = nullptr;
  std::vector<LogCapture*> captures_;
};

void logDebug(std::string_view text);
void logInfo(std::string_view text);
void logWarning(std::string_view text);
void logError(std::string_view text);

// Records every line written to the global log while it lives. Captures nest; each one sees
// all lines. A silencing capture keeps lines away from stderr and the file while it lives.
class LogCapture {
 public:
  explicit LogCapture(bool silence = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // True when some captured line contains text.
  bool contains(std::string_view text) const;
  // Number of captured lines that contain text.
  size_t count(std::string_view text) const;

 private:
  friend class Log;
  bool silence_;
  std::vector<std::string> lines_;
};

}  // namespace engine
