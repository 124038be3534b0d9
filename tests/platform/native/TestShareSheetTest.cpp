/*
 * Checks that TestShareSheet writes a shared picture into its folder, records the share and
 * reports the outcome. Tests that share go through the fixture's share(), which also compares the
 * completion's result with the returned one. They then look at both the recorded shares and the
 * files on disk, because a refused or failed share must leave neither behind. Each test gets a new
 * folder and sheet, so the counts start from zero.
 */
#include "platform/native/TestShareSheet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/io/FileSystem.h"
#include "platform/native/SharePicture.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class TestShareSheetTest : public ::testing::Test {
 protected:
  // Shares the picture, checking that the completion hears what share() returns.
  Result<std::filesystem::path> share(const std::string& targetId) {
    // Empty until the completion runs, so a completion that was never called is told apart from
    // one that heard a failure.
    std::optional<Result<std::filesystem::path>> heard;
    auto shared = sheet.share(*picture, targetId, [&heard](const auto& done) { heard = done; });
    // The completion must have run before share() returned. EXPECT is used because ASSERT cannot
    // return from a function that yields a value.
    EXPECT_TRUE(heard && heard->ok() == shared.ok() && heard->error() == shared.error());
    return shared;
  }
  // A folder never made counts as empty; it is tested first because is_empty() throws on a missing
  // path.
  bool folderEmpty() const {
    return !std::filesystem::exists(dir.path()) || std::filesystem::is_empty(dir.path());
  }

  testutil::TempDir dir{"share-double"};
  // Declared after dir, whose path it needs, and so destroyed before the folder is.
  TestShareSheet sheet{dir.path()};
  std::shared_ptr<Texture> picture = testutil::sharePicture(6, 4);
};

// An hour-old copy goes when a share sheet is made (a new run) and at the next share, which keeps
// its own copy for its application.
TEST_F(TestShareSheetTest, OldCopiesGoAtStartAndAtEachShare) {
  const auto age = std::chrono::seconds(ShareFolder::kKeepSeconds + 60);
  auto ageOf = [&](const std::filesystem::path& file) {
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - age);
  };
  auto first = share(TestShareSheet::kViewerId);
  ASSERT_TRUE(first) << first.error();
  ageOf(*first);
  { TestShareSheet restarted{dir.path()}; }
  EXPECT_FALSE(std::filesystem::exists(*first)) << "gone at the next start";

  // The restarted sheet is gone by now and the fixture's was built before this copy existed, so
  // only the third share can remove it once aged.
  auto second = share(TestShareSheet::kViewerId);
  ASSERT_TRUE(second) << second.error();
  ageOf(*second);
  auto third = share(TestShareSheet::kViewerId);
  ASSERT_TRUE(third) << third.error();
  EXPECT_FALSE(std::filesystem::exists(*second)) << "gone at the next share";
  EXPECT_TRUE(FileSystem::isFile(*third)) << "kept for its application";
}

TEST_F(TestShareSheetTest, ListsItsViewerThenTheAlbumFolder) {
  EXPECT_THAT(sheet.targets(),
              ElementsAre(ShareTarget{TestShareSheet::kViewerId, TestShareSheet::kViewerName,
                                      TestShareSheet::kViewerIcon},
                          ShareTarget{ShareSheet::kAlbumFolderId, ShareSheet::kAlbumFolderName,
                                      ShareSheet::kAlbumFolderIcon}));
}

TEST_F(TestShareSheetTest, RecordsEachShareWithThePictureItWrote) {
  auto first = share(TestShareSheet::kViewerId);
  auto second = share(ShareSheet::kAlbumFolderId);
  ASSERT_TRUE(first) << first.error();
  ASSERT_TRUE(second) << second.error();
  ASSERT_EQ(sheet.shares().size(), 2u);
  // Pairs the records with the calls by position, so shares() must list them in the order they
  // were made.
  for (const auto& [recorded, target, file] :
       {std::tuple{sheet.shares()[0], TestShareSheet::kViewerId, *first},
        std::tuple{sheet.shares()[1], ShareSheet::kAlbumFolderId, *second}}) {
    EXPECT_EQ(recorded.width, 6);
    EXPECT_EQ(recorded.height, 4);
    EXPECT_EQ(recorded.targetId, target);
    EXPECT_EQ(recorded.file, file);
    EXPECT_EQ(file.parent_path(), dir.path());
    EXPECT_EQ(testutil::decodedPixels(file), picture->pixels().pixels);
  }
  // Both shares may fall within the same second, and the second must still get a name of its own.
  EXPECT_NE(*first, *second);
}

TEST_F(TestShareSheetTest, RefusesAnUnknownTargetWritingNothing) {
  // An empty id is refused like any unknown one, with no fallback to the first target.
  for (const char* target : {"", "viewer", "VIEWER.TEST"}) {
    auto shared = share(target);
    ASSERT_FALSE(shared) << target;
    EXPECT_EQ(shared.error(), std::string("share: there is no share target '") + target + "'");
  }
  EXPECT_THAT(sheet.shares(), IsEmpty());
  EXPECT_TRUE(folderEmpty());
}

TEST_F(TestShareSheetTest, AFailedHandOffLeavesNoFileUntilTheTestLetsItSucceed) {
  sheet.failWith("the viewer crashed");
  auto failed = share(TestShareSheet::kViewerId);
  ASSERT_FALSE(failed);
  // The reason given to failWith() comes last, after the target's name.
  EXPECT_EQ(failed.error(), "share to Test viewer: the viewer crashed");
  EXPECT_THAT(sheet.shares(), IsEmpty());
  EXPECT_TRUE(folderEmpty());

  sheet.succeed();
  ASSERT_TRUE(share(TestShareSheet::kViewerId));
  // One record only: the earlier failure is not added afterwards. Just the target is matched,
  // since the file's name depends on the time.
  EXPECT_THAT(sheet.shares(),
              ElementsAre(Field(&TestShareSheet::Share::targetId, TestShareSheet::kViewerId)));
}

}  // namespace
}  // namespace zindelo
