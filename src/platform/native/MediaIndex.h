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
  static constexpr const char* kBrokenSuffix = ".broken";

  // A folder of albums, one folder per album name, holding files of one kind.
  struct AlbumRoot {
    std::filesystem::path folder;
    MediaKind kind = MediaKind::Picture;
  };

  // Opens (and makes, when missing) the database file. One that is no database or is damaged is
  // moved aside (its name + kBrokenSuffix, over an older one) with one error line, and the index
  // is made again from the albums in `roots`: the pictures whose header reads, the clips
  // (.webm), each dated by its file.
  static Result<MediaIndex> open(const std::filesystem::path& file,
                                 const std::vector<AlbumRoot>& roots = {});

  Result<void> add(const MediaEntry& entry);
  Result<std::vector<MediaEntry>> list() const;

 private:
  struct Close {
    void operator()(sqlite3* db) const;
  };
  explicit MediaIndex(std::unique_ptr<sqlite3, Close> db) : db_(std::move(db)) {}

  // Sets `broken` when the file is there but no sound database.
  static Result<MediaIndex> openDatabase(const std::filesystem::path& file, bool& broken);
  void addAlbums(const AlbumRoot& root);

  std::unique_ptr<sqlite3, Close> db_;
};

}  // namespace zindelo
