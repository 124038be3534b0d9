#pragma once
// The app's media index: the pictures and clips saved into the albums, kept in an
// SQLite database in the persistent data folder so the app can list them
// (newest first) on a later run. A path is indexed once; scanning it again
// makes it the newest entry with what it holds now.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"

struct sqlite3;

namespace zindelo {

enum class MediaKind { Picture, Video };

struct MediaEntry {
  std::string path;
  std::string album;
  std::int64_t bytes = 0;
  int width = 0;
  int height = 0;
  std::int64_t time = 0;  // seconds since 1970 (UTC) at which it was indexed
  MediaKind kind = MediaKind::Picture;
  friend bool operator==(const MediaEntry&, const MediaEntry&) = default;
};

class MediaIndex {
 public:
  static constexpr const char* kFileName = "media-index.sqlite3";

  // Opens (and makes, when missing) the database file.
  static Result<MediaIndex> open(const std::filesystem::path& file);

  Result<void> add(const MediaEntry& entry);
  Result<std::vector<MediaEntry>> list() const;

 private:
  struct Close {
    void operator()(sqlite3* db) const;
  };
  explicit MediaIndex(std::unique_ptr<sqlite3, Close> db) : db_(std::move(db)) {}

  std::unique_ptr<sqlite3, Close> db_;
};

}  // namespace zindelo
