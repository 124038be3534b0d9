/*
 * Stores each shared picture as a PNG named after the clock's moment, and later clears out old
 * ones. No list of copies is kept: removeOldCopies() recognises them in the folder by name and
 * file type, so write() and isSharedCopy() must agree on the naming. Age is judged by the file's
 * write time, not by the moment in its name.
 */
#include "platform/native/ShareFolder.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/io/FileSystem.h"
#include "platform/render/PngCodec.h"

namespace zindelo {

namespace {

constexpr std::string_view kPrefix = "zindelo-";
constexpr std::string_view kExtension = ".png";

// A copy write() made: "zindelo-" and the moment (digits, "-n"), ".png"; a regular file, not a
// link to one elsewhere.
bool isSharedCopy(const std::filesystem::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  if (!name.starts_with(kPrefix) || !name.ends_with(kExtension)) return false;
  // The prefix has no dot, so the prefix and extension cannot overlap and this length cannot wrap
  // below zero. "zindelo-.png" leaves an empty moment, refused below.
  const std::string_view moment(name.data() + kPrefix.size(),
                                name.size() - kPrefix.size() - kExtension.size());
  if (moment.empty() || moment.find_first_not_of("0123456789-") != std::string_view::npos)
    return false;
  std::error_code error;
  return entry.symlink_status(error).type() == std::filesystem::file_type::regular;
}

}  // namespace

ShareFolder::ShareFolder(std::filesystem::path folder, std::unique_ptr<WallClock> clock)
    : folder_(std::move(folder)), clock_(std::move(clock)) {}

Result<std::filesystem::path> ShareFolder::write(const Image& picture) const {
  // Encoding comes first, so a picture that cannot be encoded creates no folder.
  auto png = PngCodec::encode(picture);
  if (!png) return Failure{"the picture cannot be encoded: " + png.error()};
  if (auto made = FileSystem::createDirectories(folder_); !made) return Failure{made.error()};
  // Taken with the rename itself, so no earlier file is ever written over.
  auto file = FileSystem::writeNewFile(
      folder_ / (std::string(kPrefix) + clock_->now().timeStamp() + std::string(kExtension)), *png,
      "-");
  if (!file) return Failure{file.error()};
  return *file;
}

std::size_t ShareFolder::removeOldCopies(const std::filesystem::path& keep) const {
  struct Copy {
    std::filesystem::file_time_type written;
    std::filesystem::path path;
  };
  std::vector<Copy> copies;
  std::error_code error;
  // A folder that cannot be opened sets the error at once: the loop is skipped and 0 returned.
  for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
       it.increment(error)) {
    if (!isSharedCopy(*it)) continue;
    // Kept apart from the loop's error, so one unreadable time skips that file without ending the
    // scan.
    std::error_code timeError;
    const auto written = it->last_write_time(timeError);
    if (!timeError) copies.push_back({written, it->path()});
  }
  std::sort(copies.begin(), copies.end(),
            [](const Copy& a, const Copy& b) { return a.written > b.written; });
  const auto oldest =
      std::filesystem::file_time_type::clock::now() - std::chrono::seconds(kKeepSeconds);
  std::size_t removed = 0;
  for (std::size_t i = 0; i < copies.size(); ++i) {
    // Sorted newest first, so i counts the copies ahead. Of 25 recent copies, indexes 20 to 24 go;
    // a two-hour-old one goes even at index 0.
    if (copies[i].path == keep || (i < kKeepNewest && copies[i].written >= oldest)) continue;
    if (FileSystem::remove(copies[i].path)) ++removed;
  }
  return removed;
}

}  // namespace zindelo
