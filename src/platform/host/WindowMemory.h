#pragma once
// The window's place from one session to the next: `window.json` in the
// app's config folder (AppPaths::defaultConfigPath). Written whole or not at
// all (a temporary file renamed over the old one); read as outside input: a
// small regular file of JSON whose numbers are integers in their ranges. A
// missing, bad or hostile file is one log line and no place.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/host/WindowFit.h"

namespace zindelo {

class WindowMemory {
 public:
  static constexpr const char* kFileName = "window.json";
  static constexpr std::size_t kMaxFileBytes = 4096;
  // Past these no desktop has a window: X11's coordinates are 16-bit.
  static constexpr int kMaxCoordinate = 32767;
  static constexpr int kMaxFrameBorder = 512;

  explicit WindowMemory(const std::filesystem::path& folder) : file_(folder / kFileName) {}

  const std::filesystem::path& file() const { return file_; }
  // The place last remembered; none, with one log line, when there is none to be had.
  std::optional<WindowPlace> recall() const;
  // Creates the folder when missing; a place that cannot be written is one warning.
  void remember(const WindowPlace& place) const;

  // The file's text; `label` (the file) begins every reason.
  static Result<WindowPlace> parse(std::string_view text, const std::string& label);
  static std::string format(const WindowPlace& place);

 private:
  std::filesystem::path file_;
};

}  // namespace zindelo
