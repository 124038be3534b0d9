/*
 * Checks ShareFolder against real files in a temporary directory, with the clock fixed so that
 * file names are known in advance. The writing tests decode the PNG again and compare its pixels.
 * The removal tests lay out files with chosen modification times and check which are left after
 * removeOldCopies(). The shared folder does not exist until a test or write() makes it, so its
 * absence can be checked too.
 */
#include "platform/native/ShareFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FixedWallClock.h"
#include "platform/io/FileSystem.h"
#include "platform/native/SharePicture.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ShareFolderTest : public ::testing::Test {
 protected:
  std::filesystem::path folderPath() const { return dir / "data" / "Shared"; }
  ShareFolder folder() const {
    // Single-digit parts are padded to two digits in file names: month 3, day 5, hour 14, minute
    // 7, second 9 give 0305140709 after the year.
    return ShareFolder(folderPath(),
                       std::make_unique<FixedWallClock>(LocalDateTime{2024, 3, 5, 14, 7, 9}));
  }

  testutil::TempDir dir{"share-folder"};
  std::shared_ptr<Texture> picture = testutil::sharePicture();
};

TEST_F(ShareFolderTest, WritesThePictureWholeUnderItsMomentMakingTheFolder) {
  auto file = folder().write(picture->pixels());
  ASSERT_TRUE(file) << file.error();
  EXPECT_EQ(*file, folderPath() / "zindelo-20240305140709.png");
  // decodedPixels() returns an empty vector for a broken file, which cannot equal the 5 x 3 x 3 =
  // 45 bytes expected here.
  EXPECT_EQ(testutil::decodedPixels(*file), picture->pixels().pixels);
}

TEST_F(ShareFolderTest, NeverWritesOverWhatIsThere) {
  ShareFolder shared = folder();
  ASSERT_TRUE(shared.write(picture->pixels()));
  // A folder that took the next name is passed over, not written into.
  ASSERT_TRUE(FileSystem::createDirectories(folderPath() / "zindelo-20240305140709-2.png"));
  // A different size from the first picture (2 x 2 against 5 x 3), so the pixel checks below can
  // tell the two files apart.
  auto later = testutil::sharePicture(2, 2);
  // The clock has not moved, so the plain name is taken by the first write and -2 by the folder;
  // the first free name is -3.
  auto third = shared.write(later->pixels());
  ASSERT_TRUE(third) << third.error();
  EXPECT_EQ(*third, folderPath() / "zindelo-20240305140709-3.png");
  EXPECT_EQ(testutil::decodedPixels(*third), later->pixels().pixels);
  EXPECT_EQ(testutil::decodedPixels(folderPath() / "zindelo-20240305140709.png"),
            picture->pixels().pixels);
}

// Writes a copy named `name`, last written `age` ago.
void copyAged(const std::filesystem::path& file, std::chrono::seconds age) {
  // A failed ASSERT returns from this helper only, and the calling test goes on. One byte will do,
  // since removal is expected to work on files that are no real PNG.
  ASSERT_TRUE(FileSystem::writeAllBytes(file, std::vector<std::uint8_t>{1}));
  // Must follow the write, which would itself set the time to now.
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - age);
}

TEST_F(ShareFolderTest, RemovesOnlyItsOwnCopiesThatAreOldOrPastTheNewest) {
  using std::chrono::seconds;
  const seconds old{ShareFolder::kKeepSeconds + 60};
  const seconds recent{60};
  ASSERT_TRUE(FileSystem::createDirectories(folderPath()));
  const struct {
    const char* name;
    seconds age;
    bool stays;
  } files[] = {
      {"zindelo-20240305140709.png", old, false},
      {"zindelo-20240305140709-2.png", old, false},
      {"zindelo-20240305150709.png", recent, true},
      {"zindelo-20240305130709.png", old, true},  // the one just handed over
      {"holiday.png", old, true},
      {"zindelo-notes.png", old, true},
      {"zindelo-20240305140709.txt", old, true},
  };
  for (const auto& f : files) copyAged(folderPath() / f.name, f.age);
  // A link to an old copy elsewhere is not a copy of this folder's, nor a folder by that name.
  const auto outside = dir / "outside.png";
  copyAged(outside, old);
  std::filesystem::create_symlink(outside, folderPath() / "zindelo-20240305120000.png");
  ASSERT_TRUE(FileSystem::createDirectories(folderPath() / "zindelo-20240305110000.png"));

  // Only the first two rows count: the fourth is just as old but is passed in as the copy to
  // spare.
  EXPECT_EQ(folder().removeOldCopies(folderPath() / "zindelo-20240305130709.png"), 2u);
  for (const auto& f : files) {
    EXPECT_EQ(std::filesystem::exists(folderPath() / f.name), f.stays) << f.name;
  }
  // is_symlink() looks at the link itself, while exists() would follow it to the file outside.
  EXPECT_TRUE(std::filesystem::is_symlink(folderPath() / "zindelo-20240305120000.png"));
  EXPECT_TRUE(FileSystem::isFile(outside));
  EXPECT_TRUE(std::filesystem::is_directory(folderPath() / "zindelo-20240305110000.png"));
}

TEST_F(ShareFolderTest, KeepsTheNewestCopiesOfABusyHour) {
  ASSERT_TRUE(FileSystem::createDirectories(folderPath()));
  constexpr std::size_t kCopies = ShareFolder::kKeepNewest + 5;
  for (std::size_t i = 0; i < kCopies; ++i) {
    // Ages fall from kCopies seconds to 1, so the lowest numbers are the oldest and indexes 0 to 4
    // are the five to go.
    copyAged(folderPath() / ("zindelo-20240305140709-" + std::to_string(i + 1) + ".png"),
             std::chrono::seconds(kCopies - i));
  }
  EXPECT_EQ(folder().removeOldCopies(), 5u);
  for (std::size_t i = 0; i < kCopies; ++i) {
    EXPECT_EQ(FileSystem::isFile(folderPath() /
                                 ("zindelo-20240305140709-" + std::to_string(i + 1) + ".png")),
              i >= 5)
        << i;
  }
  // Exactly kKeepNewest copies are left, which is at the limit and not past it.
  EXPECT_EQ(folder().removeOldCopies(), 0u);
}

TEST_F(ShareFolderTest, AMissingFolderHasNothingToRemove) {
  EXPECT_EQ(folder().removeOldCopies(), 0u);
}

TEST_F(ShareFolderTest, RefusesAPictureWithoutPixelsWritingNothing) {
  auto file = folder().write(Image{});
  ASSERT_FALSE(file);
  EXPECT_THAT(file.error(), HasSubstr("cannot be encoded"));
  EXPECT_FALSE(std::filesystem::exists(folderPath()));
}

TEST_F(ShareFolderTest, AFolderThatCannotBeMadeFailsWithItsPath) {
  // A plain file where the parent folder should be makes creating the folder fail whatever the
  // user's permissions.
  ASSERT_TRUE(FileSystem::writeAllBytes(dir / "data", std::vector<std::uint8_t>{1}));
  auto file = folder().write(picture->pixels());
  ASSERT_FALSE(file);
  EXPECT_THAT(file.error(), HasSubstr((dir / "data").string()));
}

}  // namespace
}  // namespace zindelo
