#pragma once
// The finished screen as a PNG file: the `screenshot` script step, the same
// in every host. The file is opaque RGB, as the screen shows it.

#include <filesystem>
#include <functional>

#include "platform/io/FileSystem.h"
#include "platform/render/Image.h"

namespace zindelo {

class ScriptRunner;

class Screenshot {
 public:
  // Creates the folder; the file is written whole or not at all.
  static Result<void> write(const Image& screen, const std::filesystem::path& file);

  // Adds {"screenshot": FILE}. `readScreen` gives the last finished frame, or
  // throws ScriptError when the host draws nothing.
  static void addStep(ScriptRunner& runner, std::function<Image()> readScreen);
};

}  // namespace zindelo
