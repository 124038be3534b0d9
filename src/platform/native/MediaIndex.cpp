/*
 * Keeps a table of saved pictures and clips in one SQLite file, with one row per path. Opening
 * goes through openDatabase(), which also tells a damaged file from other failures; only damage
 * makes open() rename the file, start an empty one and refill it by walking the album folders. The
 * refill uses the same add() that records new files, and list() reads the rows back. Each call
 * prepares its own statement and finalizes it before returning, so nothing but the connection
 * outlives a call.
 */
#include "platform/native/MediaIndex.h"

#include <sqlite3.h>

#include <chrono>

#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/native/ImageHeader.h"

namespace zindelo {

namespace {

// Run on every open. IF NOT EXISTS leaves an older table as it is, so a column added here also
// needs its own upgrade step, as `kind` has.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS media ("
    " path TEXT PRIMARY KEY NOT NULL, album TEXT NOT NULL, bytes INTEGER NOT NULL,"
    " width INTEGER NOT NULL, height INTEGER NOT NULL, time INTEGER NOT NULL,"
    " kind TEXT NOT NULL DEFAULT 'picture')";
// An index made before it listed clips holds pictures only.
constexpr const char* kHasKind = "SELECT kind FROM media LIMIT 0";
// The default also fills the rows already there, so old entries read as pictures.
constexpr const char* kAddKind =
    "ALTER TABLE media ADD COLUMN kind TEXT NOT NULL DEFAULT 'picture'";
// REPLACE gives a scanned-again path a new row id, so it sorts as the newest.
constexpr const char* kAdd =
    "INSERT OR REPLACE INTO media (path, album, bytes, width, height, time, kind)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
// Times are whole seconds, so ties are common: of two rows with time 100, the one inserted later
// has the higher rowid and comes first.
constexpr const char* kList =
    "SELECT path, album, bytes, width, height, time, kind FROM media ORDER BY time DESC, rowid "
    "DESC";

struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// SQLite keeps only the latest error of a connection, so call this before anything else uses `db`.
Failure failure(sqlite3* db, const char* doing) {
  return Failure{std::string("media index: ") + doing + ": " + sqlite3_errmsg(db)};
}

Result<Statement> prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    return failure(db, "cannot prepare a statement");
  }
  return Statement(statement);
}

// Copies the text, because SQLite's pointer dies at the next step or finalize. NULL becomes an
// empty string.
std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// The head of a picture that holds its size, for the index made again from the albums.
constexpr std::size_t kPictureHeadBytes = std::size_t{256} * 1024;

// Only these codes let open() replace the file; a lock or a full disk must not cost the user the
// index.
bool isDamage(int code) {
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Damage past the first pages shows only when read. A database busy with another run is not
// damaged.
bool failsQuickCheck(sqlite3* db) {
  auto statement = prepare(db, "PRAGMA quick_check");
  if (!statement) return isDamage(sqlite3_errcode(db));
  const int stepped = sqlite3_step(statement->get());
  // A sound database gives the single row "ok"; otherwise the rows describe problems, and the
  // first is enough to decide.
  if (stepped == SQLITE_ROW) return columnText(statement->get(), 0) != "ok";
  return isDamage(stepped);
}

const char* kindName(MediaKind kind) {
  return kind == MediaKind::Video ? "video" : "picture";
}

}  // namespace

void MediaIndex::Close::operator()(sqlite3* db) const {
  sqlite3_close(db);
}

Result<MediaIndex> MediaIndex::open(const std::filesystem::path& file,
                                    const std::vector<AlbumRoot>& roots) {
  bool broken = false;
  // The failed connection is already closed when this returns, so the rename below moves a file
  // this process no longer has open.
  Result<MediaIndex> opened = openDatabase(file, broken);
  if (!broken) return opened;
  std::filesystem::path aside = file;
  aside += kBrokenSuffix;
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    return Failure{"media index: " + file.string() +
                   " is broken and cannot be moved aside: " + ec.message()};
  }
  // A journal beside it belongs to the broken file: applied to the new one it would damage it.
  for (const char* sidecar : {"-journal", "-wal", "-shm"}) {
    std::filesystem::path companion = file;
    companion += sidecar;
    std::filesystem::remove(companion, ec);
  }
  Log::error("media index: " + file.string() + " is broken: moved aside to " +
             aside.filename().string() + " and made again from the albums");
  opened = openDatabase(file, broken);
  if (!opened) return opened;
  // The index is usable even if a root cannot be read or recorded; it then just lists less.
  for (const AlbumRoot& root : roots) opened->addAlbums(root);
  return opened;
}

void MediaIndex::addAlbums(const AlbumRoot& root) {
  std::error_code ec;
  for (const auto& album : std::filesystem::directory_iterator(root.folder, ec)) {
    // Only real folders in the root: a link may lead anywhere.
    if (album.is_symlink(ec) || !album.is_directory(ec)) continue;
    std::error_code inner;
    for (const auto& item : std::filesystem::directory_iterator(album.path(), inner)) {
      if (item.is_symlink(inner) || !item.is_regular_file(inner)) continue;
      MediaEntry entry{
          item.path().string(), album.path().filename().string(), 0, 0, 0, 0, root.kind};
      entry.bytes = static_cast<std::int64_t>(item.file_size(inner));
      const auto written = item.last_write_time(inner);
      if (!inner) {
        // The file clock may count from another epoch, so the time is converted to the system
        // clock before seconds since 1970 are taken. If it cannot be read, the entry keeps time 0.
        entry.time = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::file_clock::to_sys(written).time_since_epoch())
                         .count();
      }
      if (root.kind == MediaKind::Picture) {
        auto head = FileSystem::readHead(item.path(), kPictureHeadBytes);
        // A head that cannot be read becomes a failed header, so one check skips both unreadable
        // files and files that are no picture.
        auto header = head ? readImageHeader(*head) : Result<ImageHeader>{Failure{head.error()}};
        if (!header) continue;
        entry.width = header->width;
        entry.height = header->height;
      } else if (item.path().extension() != ".webm") {
        // The comparison is case-sensitive: "a.webm" is indexed, "a.WEBM" is not. Clips keep width
        // and height 0.
        continue;
      }
      if (auto added = add(entry); !added) {
        Log::error(added.error());
        return;
      }
    }
  }
}

Result<MediaIndex> MediaIndex::openDatabase(const std::filesystem::path& file, bool& broken) {
  broken = false;
  std::error_code ec;
  // Must be asked before the open call, which creates a missing file.
  const bool made = !std::filesystem::exists(file, ec);
  sqlite3* raw = nullptr;
  int opened =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Owned before the result is checked, since SQLite usually hands out a connection even when
  // opening fails, and that one needs closing too.
  std::unique_ptr<sqlite3, Close> db(raw);
  if (opened != SQLITE_OK) {
    return Failure{"media index: cannot open " + file.string() + ": " +
                   (raw ? sqlite3_errmsg(raw) : "out of memory")};
  }
  // Another run of the app may be writing: wait for it a little rather than fail.
  sqlite3_busy_timeout(db.get(), 2000);
  if (sqlite3_exec(db.get(), kSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
      (!prepare(db.get(), kHasKind) &&
       sqlite3_exec(db.get(), kAddKind, nullptr, nullptr, nullptr) != SQLITE_OK)) {
    Failure failed = failure(db.get(), ("cannot set up " + file.string()).c_str());
    broken = !made && isDamage(sqlite3_errcode(db.get()));
    // A full disk takes the new file but not its first page: no empty database stays.
    db.reset();
    // Only a file made by this call is deleted; one that existed stays for open() to judge.
    if (made) std::filesystem::remove(file, ec);
    return failed;
  }
  if (!made && failsQuickCheck(db.get())) {
    broken = true;
    return failure(db.get(), ("damaged: " + file.string()).c_str());
  }
  return MediaIndex(std::move(db));
}

Result<void> MediaIndex::add(const MediaEntry& entry) {
  auto statement = prepare(db_.get(), kAdd);
  if (!statement) return Failure{statement.error()};
  sqlite3_stmt* s = statement->get();
  // Parameters count from 1, while result columns count from 0.
  sqlite3_bind_text(s, 1, entry.path.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, entry.album.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(s, 3, entry.bytes);
  sqlite3_bind_int(s, 4, entry.width);
  sqlite3_bind_int(s, 5, entry.height);
  sqlite3_bind_int64(s, 6, entry.time);
  sqlite3_bind_text(s, 7, kindName(entry.kind), -1, SQLITE_STATIC);
  if (sqlite3_step(s) != SQLITE_DONE) return failure(db_.get(), "cannot record a file");
  return {};
}

Result<std::vector<MediaEntry>> MediaIndex::list() const {
  auto statement = prepare(db_.get(), kList);
  if (!statement) return Failure{statement.error()};
  sqlite3_stmt* s = statement->get();
  std::vector<MediaEntry> entries;
  int stepped;
  while ((stepped = sqlite3_step(s)) == SQLITE_ROW) {
    entries.push_back(
        {columnText(s, 0), columnText(s, 1), sqlite3_column_int64(s, 2), sqlite3_column_int(s, 3),
         sqlite3_column_int(s, 4), sqlite3_column_int64(s, 5),
         columnText(s, 6) == kindName(MediaKind::Video) ? MediaKind::Video : MediaKind::Picture});
  }
  // An error midway fails the whole call, so a partial list is never taken for the full one.
  if (stepped != SQLITE_DONE) return failure(db_.get(), "cannot read the files");
  return entries;
}

}  // namespace zindelo
