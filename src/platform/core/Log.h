#pragma once
// The engine's log: info, warning and error lines with fixed texts. Every
// line is kept (for the inspector dump and for tests) and echoed to stderr.
// Safe to call from any thread: camera and loader threads report here too.

#include <string>
#include <string_view>
#include <vector>

namespace zindelo {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

const char* toString(LogLevel level);

class Log {
 public:
  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  // Lines written so far, oldest first (at most the last kHistoryLimit).
  static std::vector<LogLine> lines();
  static void clear();
  // Tests and quiet scripted runs turn the stderr echo off.
  static void setEcho(bool echo);

  static constexpr std::size_t kHistoryLimit = 10000;
};

// Records the lines written while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  std::vector<std::string> texts(LogLevel level) const;
  bool contains(std::string_view fragment) const;
  std::size_t count(LogLevel level) const;

 private:
  std::size_t start_;
  bool previousEcho_;
};

}  // namespace zindelo
