/*
 * Records pictures and clips in a MediaIndex on a real database file and reads them back. The
 * tests cover a mix of both kinds, a database made with a table that has no kind column, and a
 * small mounted disk that stops taking writes. The expected lists put the entry with the later
 * time first.
 */
#include "platform/native/MediaIndex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/TempDir.h"
#include "support/TmpfsMount.h"

namespace zindelo {
namespace {

using ::testing::HasSubstr;

TEST(MediaIndexTest, ListsClipsBesidePicturesWithTheirKindAndSize) {
  testutil::TempDir dir{"media-index"};
  auto index = MediaIndex::open(dir / MediaIndex::kFileName);
  ASSERT_TRUE(index) << index.error();
  // The kind is left out here and in the other pictures, so these entries rely on its default.
  MediaEntry photo{"/p/Zindelo/a.png", "Zindelo", 10, 1080, 1920, 100};
  MediaEntry clip{"/v/Zindelo/b.webm", "Zindelo", 20, 540, 960, 200, MediaKind::Video};
  ASSERT_TRUE(index->add(photo));
  ASSERT_TRUE(index->add(clip));
  auto listed = index->list();
  ASSERT_TRUE(listed) << listed.error();
  // Added as photo then clip, listed as clip then photo: time 200 comes before 100.
  EXPECT_EQ(*listed, (std::vector{clip, photo}));
}

TEST(MediaIndexTest, AnIndexFromBeforeClipsHoldsPictures) {
  testutil::TempDir dir{"media-index"};
  auto file = dir / MediaIndex::kFileName;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // The table is written by hand because it has to lack the kind column. Opening must accept it,
  // the old row must read as a picture, and a clip must still be storable.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE media (path TEXT PRIMARY KEY NOT NULL, album TEXT NOT NULL,"
                         " bytes INTEGER NOT NULL, width INTEGER NOT NULL, height INTEGER NOT NULL,"
                         " time INTEGER NOT NULL);"
                         "INSERT INTO media VALUES ('/p/old.png', 'Zindelo', 5, 64, 96, 50)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Closed first so that the index opens the file with no other connection on it.
  sqlite3_close(db);
  auto index = MediaIndex::open(file);
  ASSERT_TRUE(index) << index.error();
  ASSERT_TRUE(index->add({"/v/new.webm", "Zindelo", 7, 540, 960, 60, MediaKind::Video}));
  auto listed = index->list();
  ASSERT_TRUE(listed && listed->size() == 2u);
  EXPECT_EQ(listed->at(0).kind, MediaKind::Video);
  EXPECT_EQ(listed->at(1), (MediaEntry{"/p/old.png", "Zindelo", 5, 64, 96, 50}));
}

// An index on a disk that fills up or turns read-only: the insert fails with a reason, what it
// held stays listed, nothing is left beside the database, and a disk that takes writes again
// takes the insert.
TEST(MediaIndexTest, AnInsertOnAFullOrReadOnlyDiskFailsAndKeepsWhatWasThere) {
  const MediaEntry kept{"/p/Zindelo/a.png", "Zindelo", 10, 64, 96, 100};
  const MediaEntry refused{"/p/Zindelo/b.png", "Zindelo", 11, 64, 96, 200};
  for (bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "full");
    testutil::TmpfsMount disk("size=64k");
    // Mounting may not be possible where the tests run; the test is then skipped with the reason.
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    const auto file = disk.path() / MediaIndex::kFileName;
    // The index is a temporary and closes at the end of this statement, which the read-only
    // remount below depends on.
    ASSERT_TRUE(MediaIndex::open(file)->add(kept));
    // A disk with a file open for writing cannot be made read-only, so the index is reopened.
    if (readOnly) {
      ASSERT_TRUE(disk.remountReadOnly());
    } else {
      disk.fill();
    }
    // Taken after the disk is filled, so whatever fill adds is part of the comparison.
    const auto before = disk.entries();
    {
      auto index = MediaIndex::open(file);
      // Opening may already fail on such a disk; the insert is tried only if it did not.
      if (index) {
        auto added = index->add(refused);
        ASSERT_FALSE(added);
        EXPECT_THAT(added.error(), HasSubstr("media index: cannot record a file"));
        EXPECT_EQ(index->list().value(), std::vector{kept});
      }
    }
    // Compared after the scope above has closed the index, so files that live only as long as the
    // connection are not counted.
    EXPECT_EQ(disk.entries(), before);
    ASSERT_TRUE(readOnly ? disk.remountWritable() : disk.freeSpace());
    auto index = MediaIndex::open(file);
    // The same entry as before: the failed insert must have left no half-made record to collide
    // with its path.
    ASSERT_TRUE(index->add(refused));
    EXPECT_EQ(index->list().value(), (std::vector{refused, kept}));
  }
}

}  // namespace
}  // namespace zindelo
