/*
 * Keeps a bounded log history in one shared state and lets captures read back the part written
 * since they began. A write appends a line, drops the oldest one past the limit and echoes to
 * stderr, all under one mutex. Captures hold an absolute line position rather than an index, so it
 * stays meaningful when old lines leave. The mutex is not recursive: code holding it must not call
 * back into Log.
 */
#include "platform/core/Log.h"

#include <deque>
#include <iostream>
#include <mutex>
#include <utility>

namespace zindelo {

namespace {

struct LogState {
  std::mutex mutex;
  std::deque<LogLine> history;
  std::size_t dropped = 0;  // lines pushed out of the history, so captures keep their offsets
  bool echo = true;
};

// Built on first use, so logging from another file's static initialiser also finds it ready.
LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::info(std::string_view text) {
  write(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
  write(LogLevel::Warning, text);
}
void Log::error(std::string_view text) {
  write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.history.push_back({level, std::string(text)});
  if (s.history.size() > kHistoryLimit) {
    s.history.pop_front();
    ++s.dropped;
  }
  if (s.echo) std::cerr << '[' << toString(level) << "] " << text << '\n';
}

std::vector<LogLine> Log::lines() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return {s.history.begin(), s.history.end()};
}

void Log::clear() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Cleared lines count as dropped: a capture that began at position 5 then reads from index 0 and
  // sees what follows.
  s.dropped += s.history.size();
  s.history.clear();
}

void Log::setEcho(bool echo) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

namespace {
bool swapEcho(bool echo) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return std::exchange(s.echo, echo);
}
}  // namespace

// swapEcho releases the lock before the body takes it again. Nested captures must end in reverse
// order to restore the right echo.
LogCapture::LogCapture() : previousEcho_(swapEcho(false)) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  start_ = s.dropped + s.history.size();
}

LogCapture::~LogCapture() {
  swapEcho(previousEcho_);
}

std::vector<LogLine> LogCapture::lines() const {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  std::vector<LogLine> out;
  // With start_ 12 and 10 lines dropped, reading begins at index 2; with 15 dropped, at 0.
  for (std::size_t i = start_ > s.dropped ? start_ - s.dropped : 0; i < s.history.size(); ++i) {
    out.push_back(s.history[i]);
  }
  return out;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
  std::vector<std::string> out;
  for (auto& line : lines()) {
    if (line.level == level) out.push_back(line.text);
  }
  return out;
}

bool LogCapture::contains(std::string_view fragment) const {
  for (auto& line : lines()) {
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

std::size_t LogCapture::count(LogLevel level) const {
  return texts(level).size();
}

}  // namespace zindelo
