/*
 * Stores one row per saved picture or clip in an SQLite table keyed by path. open() creates the
 * table or adds the kind column to an older one before a MediaIndex exists, so add() and list()
 * can count on all seven columns. Each of them prepares its own statement, which is finalized on
 * return, and SQLite's errors come back as failures carrying its message.
 */
#include "platform/native/MediaIndex.h"

#include <sqlite3.h>

namespace zindelo {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS media ("
    " path TEXT PRIMARY KEY NOT NULL, album TEXT NOT NULL, bytes INTEGER NOT NULL,"
    " width INTEGER NOT NULL, height INTEGER NOT NULL, time INTEGER NOT NULL,"
    " kind TEXT NOT NULL DEFAULT 'picture')";
// An index made before it listed clips holds pictures only.
constexpr const char* kHasKind = "SELECT kind FROM media LIMIT 0";
// SQLite adds a NOT NULL column only with a default that is not null; rows already there then read
// as pictures.
constexpr const char* kAddKind =
    "ALTER TABLE media ADD COLUMN kind TEXT NOT NULL DEFAULT 'picture'";
// REPLACE gives a scanned-again path a new row id, so it sorts as the newest.
constexpr const char* kAdd =
    "INSERT OR REPLACE INTO media (path, album, bytes, width, height, time, kind)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
// Times are whole seconds, so entries indexed within the same second are put in order by row id,
// the later one first.
constexpr const char* kList =
    "SELECT path, album, bytes, width, height, time, kind FROM media ORDER BY time DESC, rowid "
    "DESC";

struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// SQLite keeps only the latest error of a connection, so call this before anything else uses db.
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

// SQLite's text pointer lasts only until the statement moves on or is finalized, so it is copied;
// a null column reads as empty.
std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

const char* kindName(MediaKind kind) {
  return kind == MediaKind::Video ? "video" : "picture";
}

}  // namespace

void MediaIndex::Close::operator()(sqlite3* db) const {
  // SQLite refuses to close a connection that still has statements, so none may outlive the
  // MediaIndex.
  sqlite3_close(db);
}

Result<MediaIndex> MediaIndex::open(const std::filesystem::path& file) {
  std::error_code ec;
  // Asked before opening, since opening creates the file; only a file made by this call may be
  // removed on failure.
  const bool made = !std::filesystem::exists(file, ec);
  sqlite3* raw = nullptr;
  int opened =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually gives a handle even when opening fails, and it must be closed too, so it is
  // owned before the result is checked. The handle is null only when memory ran out.
  std::unique_ptr<sqlite3, Close> db(raw);
  if (opened != SQLITE_OK) {
    return Failure{"media index: cannot open " + file.string() + ": " +
                   (raw ? sqlite3_errmsg(raw) : "out of memory")};
  }
  // Another run of the app may be writing: wait for it a little rather than fail.
  sqlite3_busy_timeout(db.get(), 2000);
  // Preparing the kind query fails when the column is missing, and only then is the column added.
  // The query itself is never run.
  if (sqlite3_exec(db.get(), kSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
      (!prepare(db.get(), kHasKind) &&
       sqlite3_exec(db.get(), kAddKind, nullptr, nullptr, nullptr) != SQLITE_OK)) {
    // The message is read from the connection, so it is built before the connection closes.
    Failure failed = failure(db.get(), ("cannot set up " + file.string()).c_str());
    // A full disk takes the new file but not its first page: no empty database stays.
    db.reset();
    if (made) std::filesystem::remove(file, ec);
    return failed;
  }
  return MediaIndex(std::move(db));
}

Result<void> MediaIndex::add(const MediaEntry& entry) {
  auto statement = prepare(db_.get(), kAdd);
  if (!statement) return Failure{statement.error()};
  sqlite3_stmt* s = statement->get();
  // SQLITE_TRANSIENT makes SQLite copy the text. The kind below is a string literal that outlives
  // the statement, so SQLITE_STATIC spares it the copy.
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
  // The loop also ends on an error, so the last result is checked below and a partly read list is
  // not returned as complete.
  while ((stepped = sqlite3_step(s)) == SQLITE_ROW) {
    // The columns are read by position and must keep the order kList selects them in. Any kind
    // other than "video" reads as a picture.
    entries.push_back(
        {columnText(s, 0), columnText(s, 1), sqlite3_column_int64(s, 2), sqlite3_column_int(s, 3),
         sqlite3_column_int(s, 4), sqlite3_column_int64(s, 5),
         columnText(s, 6) == kindName(MediaKind::Video) ? MediaKind::Video : MediaKind::Picture});
  }
  if (stepped != SQLITE_DONE) return failure(db_.get(), "cannot read the files");
  return entries;
}

}  // namespace zindelo
