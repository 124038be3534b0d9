/*
 * Exercises the media index, an SQLite file, through its whole life: new, made by an older schema,
 * broken, and on a disk that refuses writes. Each test opens it by path, adds entries and reads
 * them back with list(), which gives the latest time first. Opening is also where a broken file is
 * replaced from the album folders passed in; without such folders it simply opens what is there.
 */
#include "platform/native/MediaIndex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <algorithm>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/render/PngCodec.h"
#include "support/TempDir.h"
#include "support/TmpfsMount.h"

namespace zindelo {
namespace {

using ::testing::HasSubstr;

TEST(MediaIndexTest, ListsClipsBesidePicturesWithTheirKindAndSize) {
  testutil::TempDir dir{"media-index"};
  auto index = MediaIndex::open(dir / MediaIndex::kFileName);
  ASSERT_TRUE(index) << index.error();
  // The numbers are bytes, width, height and time. The clip is added last but also has the later
  // time, 200 against 100, so it is listed first.
  MediaEntry photo{"/p/Zindelo/a.png", "Zindelo", 10, 1080, 1920, 100};
  MediaEntry clip{"/v/Zindelo/b.webm", "Zindelo", 20, 540, 960, 200, MediaKind::Video};
  ASSERT_TRUE(index->add(photo));
  ASSERT_TRUE(index->add(clip));
  auto listed = index->list();
  ASSERT_TRUE(listed) << listed.error();
  EXPECT_EQ(*listed, (std::vector{clip, photo}));
}

// The table is made with plain SQLite and has no column for the kind. Its row must read back equal
// to an entry built without a kind, and a clip must still fit in beside it.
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
  // Closed before the index opens the file, so no second connection is left on it.
  sqlite3_close(db);
  auto index = MediaIndex::open(file);
  ASSERT_TRUE(index) << index.error();
  ASSERT_TRUE(index->add({"/v/new.webm", "Zindelo", 7, 540, 960, 60, MediaKind::Video}));
  auto listed = index->list();
  ASSERT_TRUE(listed && listed->size() == 2u);
  EXPECT_EQ(listed->at(0).kind, MediaKind::Video);
  EXPECT_EQ(listed->at(1), (MediaEntry{"/p/old.png", "Zindelo", 5, 64, 96, 50}));
}

// A file that is no database, and a database damaged past its first page: moved aside with one
// error line, and the index made again from the albums (pictures whose header reads, clips),
// links and other files left out.
TEST(MediaIndexTest, ABrokenIndexIsMovedAsideAndMadeAgainFromTheAlbums) {
  // Garbage fails as soon as the file is taken for a database. LaterPages leaves the start intact,
  // so the damage shows only when the content behind it is read.
  enum class Damage { Garbage, LaterPages };
  for (const Damage damage : {Damage::Garbage, Damage::LaterPages}) {
    SCOPED_TRACE(damage == Damage::Garbage ? "garbage" : "later pages");
    testutil::TempDir dir{"media-index"};
    const auto file = dir / MediaIndex::kFileName;
    const auto png = PngCodec::encode(Image::blank(12, 7, 3));
    ASSERT_TRUE(png);
    std::filesystem::create_directories(dir / "Pictures/Zindelo");
    std::filesystem::create_directories(dir / "Videos/Zindelo");
    std::filesystem::create_directories(dir / "Elsewhere");
    ASSERT_TRUE(FileSystem::writeAllBytes(dir / "Pictures/Zindelo/a.png", *png));
    ASSERT_TRUE(FileSystem::writeAllBytes(dir / "Pictures/Zindelo/notes.txt", {}));
    ASSERT_TRUE(FileSystem::writeAllBytes(dir / "Elsewhere/b.png", *png));
    // The linked folder holds a good PNG, so following the link would give a third entry and fail
    // the count below.
    std::filesystem::create_directory_symlink(dir / "Elsewhere", dir / "Pictures/Linked");
    dir.write("Videos/Zindelo/c.webm", "abc");

    if (damage == Damage::Garbage) {
      dir.write(MediaIndex::kFileName, "This is not a database, only some text in its place.\n");
    } else {
      auto made = MediaIndex::open(file);
      ASSERT_TRUE(made);
      // A hundred paths of over 200 characters come to more than 20,000 bytes, which pushes the
      // table well beyond the 4096 bytes that are kept.
      for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(made->add({"/p/Zindelo/" + std::string(200, 'x') + std::to_string(i) + ".png",
                               "Zindelo", 1, 1, 1, i}));
      auto bytes = FileSystem::readAllBytes(file);
      ASSERT_TRUE(bytes && bytes->size() > 8192);
      std::fill(bytes->begin() + 4096, bytes->end(), 0x55);
      ASSERT_TRUE(FileSystem::writeAllBytes(file, *bytes));
    }
    // Taken before the index is opened, to show later that the file moved aside is byte for byte
    // the broken one.
    const auto before = FileSystem::readAllBytes(file);

    LogCapture log;
    auto index = MediaIndex::open(
        file, {{dir / "Pictures", MediaKind::Picture}, {dir / "Videos", MediaKind::Video}});
    ASSERT_TRUE(index) << index.error();
    auto listed = index->list();
    ASSERT_TRUE(listed) << listed.error();
    ASSERT_EQ(listed->size(), 2u);
    // The files are written moments apart, so their order by time is not dependable; by path,
    // Pictures comes before Videos.
    std::sort(listed->begin(), listed->end(),
              [](const MediaEntry& a, const MediaEntry& b) { return a.path < b.path; });
    EXPECT_EQ(listed->at(0).path, (dir / "Pictures/Zindelo/a.png").string());
    EXPECT_EQ(listed->at(0).album, "Zindelo");
    EXPECT_EQ(listed->at(0).kind, MediaKind::Picture);
    EXPECT_EQ(listed->at(0).width, 12);
    EXPECT_EQ(listed->at(0).height, 7);
    EXPECT_EQ(listed->at(0).bytes, static_cast<std::int64_t>(png->size()));
    EXPECT_GT(listed->at(0).time, 0);
    EXPECT_EQ(listed->at(1).path, (dir / "Videos/Zindelo/c.webm").string());
    EXPECT_EQ(listed->at(1).kind, MediaKind::Video);
    // The clip is just the text "abc": clips are taken in without a look at their content, while
    // pictures need a header that reads.
    EXPECT_EQ(listed->at(1).bytes, 3);

    const auto aside = dir / (std::string(MediaIndex::kFileName) + MediaIndex::kBrokenSuffix);
    EXPECT_EQ(FileSystem::readAllBytes(aside).value(), before.value()) << "kept as it was";
    EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.contains("media index: " + file.string() + " is broken: moved aside to " +
                             aside.filename().string() + " and made again from the albums"));
    // Reopened without album folders, so a quiet log means that the rebuilt file is sound in
    // itself.
    LogCapture reopened;
    EXPECT_TRUE(MediaIndex::open(file)) << "sound from then on";
    EXPECT_TRUE(reopened.lines().empty());
  }
}

// An index on a disk that fills up or turns read-only: the insert fails with a reason, what it
// held stays listed, nothing is left beside the database, and a disk that takes writes again
// takes the insert.
TEST(MediaIndexTest, AnInsertOnAFullOrReadOnlyDiskFailsAndKeepsWhatWasThere) {
  const MediaEntry kept{"/p/Zindelo/a.png", "Zindelo", 10, 64, 96, 100};
  const MediaEntry refused{"/p/Zindelo/b.png", "Zindelo", 11, 64, 96, 200};
  for (bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "full");
    // A small disk of its own for each round, so it can be filled quickly and remounted without
    // touching anything else. Where mounting is not possible, the whole test is skipped.
    testutil::TmpfsMount disk("size=64k");
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    const auto file = disk.path() / MediaIndex::kFileName;
    // The index is a temporary and closes at the end of this statement, which leaves no open file
    // to hinder the remount.
    ASSERT_TRUE(MediaIndex::open(file)->add(kept));
    // A disk with a file open for writing cannot be made read-only, so the index is reopened.
    if (readOnly) {
      ASSERT_TRUE(disk.remountReadOnly());
    } else {
      disk.fill();
    }
    // Listed after the disk was filled, so the filler is part of the comparison too.
    const auto before = disk.entries();
    {
      auto index = MediaIndex::open(file);
      // Opening may itself fail on such a disk, and that is accepted; only an index that does open
      // must refuse the insert and still list the kept entry.
      if (index) {
        auto added = index->add(refused);
        ASSERT_FALSE(added);
        EXPECT_THAT(added.error(), HasSubstr("media index: cannot record a file"));
        EXPECT_EQ(index->list().value(), std::vector{kept});
      }
    }
    // Compared after the block has closed the index, so a journal left behind would show as an
    // extra entry.
    EXPECT_EQ(disk.entries(), before);
    ASSERT_TRUE(readOnly ? disk.remountWritable() : disk.freeSpace());
    auto index = MediaIndex::open(file);
    ASSERT_TRUE(index->add(refused));
    // The entry refused before is now stored and comes first, with time 200 against 100.
    EXPECT_EQ(index->list().value(), (std::vector{refused, kept}));
  }
}

}  // namespace
}  // namespace zindelo
