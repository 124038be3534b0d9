/*
 * Checks how a picture is written as a PNG file into a share folder under a name made from the
 * clock's time. The clock is fixed, so every write in a test wants the same name, which brings out
 * how clashes are settled. Files are decoded again to compare their pixels, and the failure cases
 * look at the error and at what is left on disk.
 */
#include "platform/native/ShareFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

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
  // Two levels below the temporary folder, neither made by the fixture, so a write has to create
  // both.
  std::filesystem::path folderPath() const { return dir / "data" / "Shared"; }
  // The fixed moment 2024-03-05 14:07:09 gives the digits 20240305140709 in the file names.
  ShareFolder folder() const {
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
  EXPECT_EQ(testutil::decodedPixels(*file), picture->pixels().pixels);
}

TEST_F(ShareFolderTest, NeverWritesOverWhatIsThere) {
  ShareFolder shared = folder();
  ASSERT_TRUE(shared.write(picture->pixels()));
  // A folder that took the next name is passed over, not written into.
  ASSERT_TRUE(FileSystem::createDirectories(folderPath() / "zindelo-20240305140709-2.png"));
  // Another size than the first picture, 2 by 2 against 5 by 3, so that a mixed-up or overwritten
  // file shows in its pixels.
  auto later = testutil::sharePicture(2, 2);
  auto third = shared.write(later->pixels());
  ASSERT_TRUE(third) << third.error();
  // The plain name is taken by the first file and -2 by the folder, which leaves -3.
  EXPECT_EQ(*third, folderPath() / "zindelo-20240305140709-3.png");
  EXPECT_EQ(testutil::decodedPixels(*third), later->pixels().pixels);
  EXPECT_EQ(testutil::decodedPixels(folderPath() / "zindelo-20240305140709.png"),
            picture->pixels().pixels);
}

TEST_F(ShareFolderTest, RefusesAPictureWithoutPixelsWritingNothing) {
  auto file = folder().write(Image{});
  ASSERT_FALSE(file);
  EXPECT_THAT(file.error(), HasSubstr("cannot be encoded"));
  // Not even the folder may be made for a picture that is refused.
  EXPECT_FALSE(std::filesystem::exists(folderPath()));
}

TEST_F(ShareFolderTest, AFolderThatCannotBeMadeFailsWithItsPath) {
  // A plain file now stands where the parent folder should go, so creating the directories fails.
  ASSERT_TRUE(FileSystem::writeAllBytes(dir / "data", std::vector<std::uint8_t>{1}));
  auto file = folder().write(picture->pixels());
  ASSERT_FALSE(file);
  EXPECT_THAT(file.error(), HasSubstr((dir / "data").string()));
}

}  // namespace
}  // namespace zindelo
