#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace zindelo {

// Plain files on the local file system. Nothing here throws: failures come back as error texts
// that name the path and the reason.
class FileSystem {
 public:
  using Bytes = std::vector<std::uint8_t>;

  struct Result {
    bool ok = false;
    std::string error;  // set when !ok
    explicit operator bool() const { return ok; }
  };

  struct ReadResult {
    bool ok = false;
    Bytes bytes;
    std::string error;  // set when !ok
    explicit operator bool() const { return ok; }
  };

  // True for an existing file or folder (symbolic links followed); false also when it can't be
  // told.
  static bool exists(const std::filesystem::path& path);

  static ReadResult readAllBytes(const std::filesystem::path& path);

  // Writes whole or not at all: the bytes go to a temporary file in the same folder, are flushed to
  // disk and renamed over `path`. On any failure (full disk included) the temporary is removed and
  // an old file at `path` stays as it was. The folder must exist. An existing file's permissions
  // are kept; a symbolic link at `path` is replaced, not followed.
  [[nodiscard]] static Result writeAllBytes(const std::filesystem::path& path,
                                            std::span<const std::uint8_t> bytes);

  // Removes a file or an empty folder; succeeds when nothing is there afterwards.
  [[nodiscard]] static Result remove(const std::filesystem::path& path);

  // Creates the folder and any missing parents; succeeds when the folder already exists.
  [[nodiscard]] static Result createDirectories(const std::filesystem::path& path);

  // a + "/" + b with exactly one separator at the seam. Unlike std::filesystem's operator/, an
  // absolute `b` does not replace `a`. An empty side yields the other one unchanged.
  static std::filesystem::path join(const std::filesystem::path& a, const std::filesystem::path& b);
};

}  // namespace zindelo
