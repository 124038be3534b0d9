#include "platform/native/MediaIndex.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/TempDir.h"

namespace zindelo {
namespace {

TEST(MediaIndexTest, ListsClipsBesidePicturesWithTheirKindAndSize) {
  testutil::TempDir dir{"media-index"};
  auto index = MediaIndex::open(dir / MediaIndex::kFileName);
  ASSERT_TRUE(index) << index.error();
  MediaEntry photo{"/p/Zindelo/a.png", "Zindelo", 10, 1080, 1920, 100};
  MediaEntry clip{"/v/Zindelo/b.webm", "Zindelo", 20, 540, 960, 200, MediaKind::Video};
  ASSERT_TRUE(index->add(photo));
  ASSERT_TRUE(index->add(clip));
  auto listed = index->list();
  ASSERT_TRUE(listed) << listed.error();
  EXPECT_EQ(*listed, (std::vector{clip, photo}));
}

TEST(MediaIndexTest, AnIndexFromBeforeClipsHoldsPictures) {
  testutil::TempDir dir{"media-index"};
  auto file = dir / MediaIndex::kFileName;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE media (path TEXT PRIMARY KEY NOT NULL, album TEXT NOT NULL,"
                         " bytes INTEGER NOT NULL, width INTEGER NOT NULL, height INTEGER NOT NULL,"
                         " time INTEGER NOT NULL);"
                         "INSERT INTO media VALUES ('/p/old.png', 'Zindelo', 5, 64, 96, 50)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto index = MediaIndex::open(file);
  ASSERT_TRUE(index) << index.error();
  ASSERT_TRUE(index->add({"/v/new.webm", "Zindelo", 7, 540, 960, 60, MediaKind::Video}));
  auto listed = index->list();
  ASSERT_TRUE(listed && listed->size() == 2u);
  EXPECT_EQ(listed->at(0).kind, MediaKind::Video);
  EXPECT_EQ(listed->at(1), (MediaEntry{"/p/old.png", "Zindelo", 5, 64, 96, 50}));
}

}  // namespace
}  // namespace zindelo
