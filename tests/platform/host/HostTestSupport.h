#pragma once
// For host tests: child processes (the zindelo executable, or this test
// binary under Xvfb) for what the hosts do end to end: exit codes, messages,
// files.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/render/Image.h"

namespace zindelo::testutil {

struct ProcessResult {
  int exitCode = -1;   // -1 when killed by a signal
  std::string output;  // stdout and stderr together
};

// Single-quoted for sh.
inline std::string shellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline ProcessResult runCommand(const std::string& command) {
  ProcessResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    result.output.append(buffer, n);
  int status = pclose(pipe);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

inline bool onPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    auto end = folders.find(':');
    std::filesystem::path candidate = std::filesystem::path(folders.substr(0, end)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    folders = end == std::string_view::npos ? "" : folders.substr(end + 1);
  }
  return false;
}

inline std::filesystem::path thisExecutable() {
  return std::filesystem::read_symlink("/proc/self/exe");
}

// The app is built next to the tests.
inline std::filesystem::path zindeloExecutable() {
  return thisExecutable().parent_path() / "zindelo";
}

// Prefixes a command so it runs on a private Xvfb display (24-bit, no window
// manager). Starting the search at a number from the pid keeps parallel test
// processes from racing for the same display; processes started one after the
// other have neighbouring pids, so their searches start ten displays apart.
inline std::string underXvfb(const std::string& command) {
  int first = 200 + static_cast<int>(getpid() % 2000) * 10;
  return "xvfb-run -a -n " + std::to_string(first) + " -s " +
         shellQuoted("-screen 0 1280x1024x24") + " " + command;
}

inline bool xvfbAvailable() {
  return onPath("xvfb-run") && onPath("Xvfb") && onPath("xauth");
}

using Rgb = std::array<int, 3>;

inline Rgb bytesOf(const Color& color) {
  auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
  return {byte(color.r), byte(color.g), byte(color.b)};
}

// Every pixel within `tolerance` of `rgb` in each channel (GL may round a half either way).
inline ::testing::AssertionResult everyPixelIs(const Image& image, Rgb rgb, int tolerance = 1) {
  if (!image.valid()) return ::testing::AssertionFailure() << "no picture";
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.pixel(x, y);
      for (int c = 0; c < 3; ++c) {
        if (std::abs(p[c] - rgb[static_cast<std::size_t>(c)]) > tolerance) {
          return ::testing::AssertionFailure()
                 << "pixel (" << x << ", " << y << ") is (" << +p[0] << ", " << +p[1] << ", "
                 << +p[2] << "), expected (" << rgb[0] << ", " << rgb[1] << ", " << rgb[2] << ")";
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace zindelo::testutil
