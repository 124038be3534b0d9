/*
 * Turns a frame into an opaque PNG on disk and offers that as a script step. The step's callback
 * reads the screen, then write drops the alpha, encodes and saves. Failures travel as Result
 * values until the callback rethrows them as ScriptError, which the runner reports with the step's
 * index.
 */
#include "platform/host/Screenshot.h"

#include "platform/engine/Engine.h"
#include "platform/host/ScriptRunner.h"
#include "platform/render/PngCodec.h"

namespace zindelo {

namespace {

Image withoutAlpha(const Image& image) {
  if (image.channels != 4) return image;
  Image rgb = Image::blank(image.width, image.height, 3);
  std::size_t count =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  // The strides differ: pixel 2 is read from elements 8 to 10 and written to elements 6 to 8.
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t c = 0; c < 3; ++c) rgb.pixels[i * 3 + c] = image.pixels[i * 4 + c];
  }
  return rgb;
}

}  // namespace

Result<void> Screenshot::write(const Image& screen, const std::filesystem::path& file) {
  if (!screen.valid()) return Failure{file.string() + ": the screen gave no picture"};
  Result<std::vector<std::uint8_t>> png = PngCodec::encode(withoutAlpha(screen));
  if (!png) return Failure{file.string() + ": " + png.error()};
  if (file.has_parent_path()) {
    if (auto made = FileSystem::createDirectories(file.parent_path()); !made) return made;
  }
  return FileSystem::writeAllBytes(file, *png);
}

void Screenshot::addStep(ScriptRunner& runner, std::function<Image()> readScreen) {
  // The runner stores this callback, which refers back to it, so the runner must stay at its
  // address.
  runner.addStep("screenshot", [&runner, readScreen = std::move(readScreen)](const Json& step) {
    if (!step["screenshot"].is_string() || step["screenshot"].get<std::string>().empty()) {
      throw ScriptError("expected a file name");
    }
    // Before the first frame the screen holds no picture yet.
    if (runner.engine().time().frame == 0) throw ScriptError("no frame has been drawn yet");
    auto written = write(readScreen(), step["screenshot"].get<std::string>());
    if (!written) throw ScriptError(written.error());
  });
}

}  // namespace zindelo
