#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace zindelo {

// Plain files on the local file system. Nothing here throws: failures come back as Results whose
// reasons name the path and the cause.
class FileSystem {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // True for an existing regular file (symbolic links followed); false for a folder, a device or a
  // pipe, and when it can't be told. "Is there a file by that name" asks this: a folder of the
  // same name is no saved photo, and a free-name search must not stop at one.
  static bool isFile(const std::filesystem::path& path);

  // Succeeds for an existing regular file (links followed), without opening it: a file handed
  // to a library that opens it itself, which would wait on a pipe or a device. The reason names
  // what it is instead.
  static Result<void> checkRegularFile(const std::filesystem::path& path);

  // Every read takes only a regular file (links followed): a pipe, a device or a folder is
  // refused without waiting on it, with what it is in the reason.
  static Result<Bytes> readAllBytes(const std::filesystem::path& path);
  // A small file from outside, such as a settings file, of at most `maxBytes`; a longer file is
  // refused.
  static Result<Bytes> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes);
  // The first `maxBytes` of a file (all of a shorter one), to tell what kind of file it is.
  static Result<Bytes> readHead(const std::filesystem::path& path, std::size_t maxBytes);

  // Writes whole or not at all: the bytes go to a temporary file in the same folder, are flushed to
  // disk and renamed over `path`. On any failure (full disk included) the temporary is removed and
  // an old file at `path` stays as it was. The folder must exist. An existing file's permissions
  // are kept. Only regular files are written: a symbolic link, device, pipe, socket or folder at
  // `path` is refused, with what it is in the reason, and left alone (never followed, never
  // replaced).
  static Result<void> writeAllBytes(const std::filesystem::path& path,
                                    std::span<const std::uint8_t> bytes);

  // Like writeAllBytes, but never over an existing file: the bytes go to `wanted` or, when that
  // name is taken, to the first free "STEM_2.EXT", "STEM_3.EXT", ... (`separator` before the
  // number; kMaxNumberedNames at most), each taken at once with the rename, so two writers never
  // get one name. The name written.
  static Result<std::filesystem::path> writeNewFile(const std::filesystem::path& wanted,
                                                    std::span<const std::uint8_t> bytes,
                                                    std::string_view separator = "_");

  // A name for a file that another writer fills later through a temporary file beside it,
  // "." + name + `temporarySuffix`: `wanted` or the first free numbered name as writeNewFile
  // picks them, free itself and with its temporary file made here, empty and exclusively, so a
  // second claim in the same moment gets the next name. The writer puts the file in place with
  // moveIntoPlace.
  struct ClaimedName {
    std::filesystem::path file;
    std::filesystem::path temporary;
  };
  static Result<ClaimedName> claimNewName(const std::filesystem::path& wanted,
                                          std::string_view temporarySuffix);
  // Renames `from` to `to` unless something is at `to` already, which is left as it is.
  static Result<void> moveIntoPlace(const std::filesystem::path& from,
                                    const std::filesystem::path& to);

  // "STEM.EXT" for 1, else "STEM_n.EXT" (`separator` before n), in the folder of `wanted`.
  static std::filesystem::path numberedName(const std::filesystem::path& wanted, int n,
                                            std::string_view separator = "_");
  static constexpr int kMaxNumberedNames = 1000;
  // Succeeds when `entry`, links resolved (a missing end allowed), lies directly in `folder`,
  // links resolved: a folder written into that is a link out of its parent is refused, with both
  // names in the reason.
  static Result<void> checkDirectlyIn(const std::filesystem::path& entry,
                                      const std::filesystem::path& folder);

  // Removes a file or an empty folder; succeeds when nothing is there afterwards.
  static Result<void> remove(const std::filesystem::path& path);

  // Creates the folder and any missing parents; succeeds when the folder already exists.
  static Result<void> createDirectories(const std::filesystem::path& path);

  // a + "/" + b with exactly one separator at the seam. Unlike std::filesystem's operator/, an
  // absolute `b` does not replace `a`. An empty side yields the other one unchanged.
  static std::filesystem::path join(const std::filesystem::path& a, const std::filesystem::path& b);
};

}  // namespace zindelo
