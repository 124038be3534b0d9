/*
 * Encodes a picture to PNG, makes the folder, picks a name nothing holds yet and writes the bytes
 * there. Each step runs only if the one before it succeeded. The first failure is returned, so a
 * picture that cannot be encoded does not even create the folder.
 */
#include "platform/native/ShareFolder.h"

#include <string>
#include <system_error>
#include <utility>

#include "platform/io/FileSystem.h"
#include "platform/render/PngCodec.h"

namespace zindelo {

namespace {

// The link itself is looked at, so a dangling link counts as something there; a lookup that fails
// for another reason gives a different type, and that name is not taken as free.
bool nothingAt(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() ==
         std::filesystem::file_type::not_found;
}

}  // namespace

ShareFolder::ShareFolder(std::filesystem::path folder, std::unique_ptr<WallClock> clock)
    : folder_(std::move(folder)), clock_(std::move(clock)) {}

Result<std::filesystem::path> ShareFolder::write(const Image& picture) const {
  auto png = PngCodec::encode(picture);
  if (!png) return Failure{"the picture cannot be encoded: " + png.error()};
  if (auto made = FileSystem::createDirectories(folder_); !made) return Failure{made.error()};
  auto file = freeName();
  if (!file) return file;
  if (auto written = FileSystem::writeAllBytes(*file, *png); !written) {
    return Failure{written.error()};
  }
  return file;
}

Result<std::filesystem::path> ShareFolder::freeName() const {
  const std::string stem = "zindelo-" + clock_->now().timeStamp();
  for (int n = 1; n <= kMaxNamesPerSecond; ++n) {
    std::filesystem::path candidate =
        folder_ / (stem + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".png");
    if (nothingAt(candidate)) return candidate;
  }
  return Failure{folder_.string() + ": no free name for " + stem + ".png"};
}

}  // namespace zindelo
