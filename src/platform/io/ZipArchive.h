#pragma once
// Reads files out of a zip archive (the expansion file of a split package).
// Entries are named by relative paths with "/" between folders; a name that
// is absolute or climbs out with ".." is refused before the archive is
// searched, so nothing read from an archive can be taken for a file outside
// its root. An archive with two entries of one name is refused at open.
// Damaged archives and entries (truncated, a bad checksum) give an error text
// naming the damage, never a crash. One archive per thread: open another for
// another thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

struct zip;

namespace zindelo {

class ZipArchive {
 public:
  // Entries larger than this are refused unread: an archive may claim any size. The largest the
  // app reads is a tracker dataset, about 1 MB.
  static constexpr std::uint64_t kMaxEntryBytes = 64ull << 20;

  static Result<ZipArchive> open(const std::filesystem::path& file);

  // Whether `entry` is a name an archive may hold ("a/b.dat"; not "/a", "../a", "a/../b", "").
  static bool isSafeEntryName(std::string_view entry);

  bool contains(std::string_view entry) const;
  Result<std::vector<std::uint8_t>> read(std::string_view entry) const;

 private:
  struct Close {
    void operator()(zip* archive) const;
  };
  ZipArchive(std::unique_ptr<zip, Close> archive, std::string name)
      : archive_(std::move(archive)), name_(std::move(name)) {}

  std::unique_ptr<zip, Close> archive_;
  std::string name_;  // for error texts
};

}  // namespace zindelo
