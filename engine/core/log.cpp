/*
 * Turns each message into one stamped, escaped line and delivers it to the captures, stderr and
 * the log file. The free functions go through the one global Log, whose mutex covers its settings
 * and its output. A LogCapture hooks itself into that Log for its own lifetime, and a silencing
 * one keeps lines from stderr and the file.
 */
#include "engine/core/log.hpp"

#include <algorithm>

#include "engine/core/clock.hpp"

namespace engine {

char logLevelLetter(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return 'D';
    case LogLevel::Info: return 'I';
    case LogLevel::Warning: return 'W';
    case LogLevel::Error: return 'E';
  }
  return '?';
}

// Keeps a message on one line and control codes away from the terminal. Other bytes from 0x80 up
// pass unchanged, so ordinary UTF-8 text stays readable.
void appendEscaped(std::string& out, std::string_view text) {
  static const char* kHex = "0123456789abcdef";
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // U+0080..U+009F, the C1 controls (CSI among them), are 0xc2 0x80..0x9f in UTF-8.
    const bool c1 = c == 0xc2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xe0) == 0x80;
    if (c >= 0x20 && c != 0x7f && !c1) {
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c1) {
      const auto next = static_cast<unsigned char>(text[++i]);
      out += "\\u00";
      out += kHex[next >> 4];
      out += kHex[next & 0xf];
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
}

std::string formatLogLine(double time, LogLevel level, std::string_view text) {
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "[%8.3f] %c ", time, logLevelLetter(level));
  std::string line(stamp);
  line.reserve(line.size() + text.size());
  appendEscaped(line, text);
  return line;
}

Log& Log::global() {
  static Log log;
  return log;
}

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::setFile(const std::string& path) {
  {
    // The inner block releases the lock before write(), which takes mutex_ itself. The old file is
    // closed even if the new one cannot be opened, and an empty path only closes.
    std::lock_guard lock(mutex_);
    if (file_) {
      std::fclose(file_);
      file_ = nullptr;
    }
    if (path.empty()) return true;
    file_ = std::fopen(path.c_str(), "a");
    if (file_) return true;
  }
  write(LogLevel::Error, "cannot open log file " + path);
  return false;
}

void Log::setStderr(bool on) {
  std::lock_guard lock(mutex_);
  stderr_ = on;
}

void Log::setStderrLevel(LogLevel level) {
  std::lock_guard lock(mutex_);
  stderrLevel_ = level;
}

// The pointer is borrowed: reset it to null before the clock goes away. Without a clock, lines are
// stamped 0.
void Log::setClock(const Clock* clock) {
  std::lock_guard lock(mutex_);
  clock_ = clock;
}

void Log::write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  const std::string line = formatLogLine(clock_ ? clock_->time() : 0.0, level, text);
  bool silenced = false;
  // No early exit: each capture gets the line, whatever its level, even when another one silences
  // it.
  for (LogCapture* c : captures_) {
    c->lines_.push_back(line);
    silenced = silenced || c->silence_;
  }
  if (silenced) return;
  // The level limits stderr only; the file receives lines of lower levels too.
  if (stderr_ && level >= stderrLevel_) std::fprintf(stderr, "%s\n", line.c_str());
  if (file_) {
    std::fprintf(file_, "%s\n", line.c_str());
    // A crash must not eat the lines that explain it.
    std::fflush(file_);
  }
}

void logDebug(std::string_view text) { Log::global().write(LogLevel::Debug, text); }
void logInfo(std::string_view text) { Log::global().write(LogLevel::Info, text); }
void logWarning(std::string_view text) { Log::global().write(LogLevel::Warning, text); }
void logError(std::string_view text) { Log::global().write(LogLevel::Error, text); }

LogCapture::LogCapture(bool silence) : silence_(silence) {
  Log& log = Log::global();
  std::lock_guard lock(log.mutex_);
  log.captures_.push_back(this);
}

LogCapture::~LogCapture() {
  Log& log = Log::global();
  // Under the lock, so no write() is still appending to lines_ while this capture goes away.
  std::lock_guard lock(log.mutex_);
  std::erase(log.captures_, this);
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

// Counts lines, not occurrences, and searches the formatted text: a newline in a message has to be
// looked for as a backslash and an n.
size_t LogCapture::count(std::string_view text) const {
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}

}  // namespace engine
