/*
 * Shares a picture through a DesktopShareSheet into a temporary folder and checks the file
 * written, the call made to the chosen application, and what is left behind after a failure. Tests
 * that need an application to answer put RecordingApps under the sheet, which notes its calls in a
 * vector the fixture owns. The sheet owns the apps object, so the fixture keeps a plain pointer to
 * change its behaviour once it has been handed over. The other tests use the desktop's real
 * applications and stay with listing or with an id that nothing answers to, so no window opens.
 */
#include "platform/native/DesktopShareSheet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/core/FixedWallClock.h"
#include "platform/native/SharePicture.h"
#include "platform/native/UnstartedImageApps.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Stands for the desktop's applications: one viewer, nothing started, every call kept.
class RecordingApps : public ImageApps {
 public:
  static constexpr const char* kViewer = "org.example.Viewer.desktop";

  struct Call {
    std::string what;  // "open APP" or "show"
    std::filesystem::path path;
    friend bool operator==(const Call&, const Call&) = default;
  };

  explicit RecordingApps(std::vector<Call>& calls) : calls_(calls) {}

  std::vector<ShareTarget> list() const override { return {{kViewer, "Viewer", "/icons/v.png"}}; }
  // The call is noted before the outcome is decided, so a failing open still leaves the path
  // behind for the test to look at.
  Result<void> open(const std::string& appId, const std::filesystem::path& file) override {
    calls_.push_back({"open " + appId, file});
    return failure();
  }
  Result<void> showFolder(const std::filesystem::path& folder) override {
    calls_.push_back({"show", folder});
    return failure();
  }

  // While empty, open and showFolder succeed; once set, both fail with this text.
  std::optional<std::string> fails;

 private:
  Result<void> failure() const {
    if (fails) return Failure{*fails};
    return {};
  }
  // A reference to the test's vector, which must outlive this object. The calls can then be read
  // without going through the sheet that owns the apps.
  std::vector<Call>& calls_;
};

ShareFolder folderIn(const std::filesystem::path& path) {
  // The clock stands still at 14:07:09 on 5 March 2024, so two shares in one test happen at the
  // same second.
  return ShareFolder(path, std::make_unique<FixedWallClock>(LocalDateTime{2024, 3, 5, 14, 7, 9}));
}

class DesktopShareSheetTest : public ::testing::Test {
 protected:
  DesktopShareSheet sheetOverRecordedApps() {
    auto apps = std::make_unique<RecordingApps>(calls);
    // Taken before the move, since afterwards the sheet is the owner. The pointer is good only as
    // long as that sheet lives.
    recorded = apps.get();
    return DesktopShareSheet(folderIn(dir / "Shared"), std::move(apps));
  }

  testutil::TempDir dir{"share-desktop"};
  std::shared_ptr<Texture> picture = testutil::sharePicture();
  std::vector<RecordingApps::Call> calls;
  RecordingApps* recorded = nullptr;
};

// This machine may have no application for PNG files at all: the album folder is there anyway.
TEST_F(DesktopShareSheetTest, ListsTheDesktopsPngApplicationsThenTheAlbumFolder) {
  DesktopShareSheet sheet(folderIn(dir / "Shared"));
  std::vector<ShareTarget> targets = sheet.targets();
  ASSERT_FALSE(targets.empty());
  EXPECT_EQ(targets.back(), (ShareTarget{ShareSheet::kAlbumFolderId, ShareSheet::kAlbumFolderName,
                                         ShareSheet::kAlbumFolderIcon}));
  // Stops one short of the end to leave out the album folder checked above. With no PNG
  // application installed the loop body does not run, and the test still passes.
  for (auto app = targets.begin(); app != targets.end() - 1; ++app) {
    EXPECT_THAT(app->id, HasSubstr(".desktop"));
    EXPECT_THAT(app->displayName, Not(IsEmpty())) << app->id;
  }
}

TEST_F(DesktopShareSheetTest, RefusesAnUnknownTargetWritingNothing) {
  DesktopShareSheet sheet(folderIn(dir / "Shared"));
  auto shared = sheet.share(*picture, "zindelo-no-such-viewer.desktop");
  ASSERT_FALSE(shared);
  EXPECT_THAT(shared.error(), HasSubstr("no share target 'zindelo-no-such-viewer.desktop'"));
  // The id is refused before the share folder is made, so a mistaken target leaves no trace on
  // disk.
  EXPECT_FALSE(std::filesystem::exists(dir / "Shared"));
}

TEST_F(DesktopShareSheetTest, GioStartsOnlyAnApplicationThatOpensPngFiles) {
  GioImageApps apps;
  // The picture file is never written; the refusal has to come from looking up the application, as
  // the expected reason shows.
  auto opened = apps.open("zindelo-no-such-viewer.desktop", dir / "picture.png");
  ASSERT_FALSE(opened);
  EXPECT_THAT(opened.error(),
              HasSubstr("no application 'zindelo-no-such-viewer.desktop' opens PNG files"));
}

TEST_F(DesktopShareSheetTest, HandsTheWrittenFileToTheChosenTarget) {
  DesktopShareSheet sheet = sheetOverRecordedApps();
  auto toViewer = sheet.share(*picture, RecordingApps::kViewer);
  auto toFolder = sheet.share(*picture, ShareSheet::kAlbumFolderId);
  ASSERT_TRUE(toViewer) << toViewer.error();
  ASSERT_TRUE(toFolder) << toFolder.error();
  // An application is handed the file itself, while the album folder target is handed the folder.
  // Both shares still return the path of the written file, which is why the parent of toFolder is
  // compared below.
  EXPECT_THAT(calls, ElementsAre(RecordingApps::Call{"open org.example.Viewer.desktop", *toViewer},
                                 RecordingApps::Call{"show", dir / "Shared"}));
  EXPECT_EQ(toFolder->parent_path(), dir / "Shared");
  for (const auto& file : {*toViewer, *toFolder})
    EXPECT_EQ(testutil::decodedPixels(file), picture->pixels().pixels);
}

TEST_F(DesktopShareSheetTest, ATargetThatDoesNotStartFailsAndTakesItsFileBack) {
  DesktopShareSheet sheet = sheetOverRecordedApps();
  recorded->fails = "Viewer did not start: no such program";
  auto shared = sheet.share(*picture, RecordingApps::kViewer);
  ASSERT_FALSE(shared);
  // The prefix carries the target's display name, Viewer, and not its desktop id.
  EXPECT_EQ(shared.error(), "share to Viewer: Viewer did not start: no such program");
  ASSERT_EQ(calls.size(), 1u);
  // The path comes from the recorded call because a failed share returns none. The size check
  // above must stop the test first if there was no call to index.
  EXPECT_FALSE(std::filesystem::exists(calls[0].path));
}

// The headless run's apps: the same targets, nothing started, every share written and kept.
TEST_F(DesktopShareSheetTest, UnstartedApplicationsListAsTheDesktopsButStartNothing) {
  auto apps = std::make_unique<RecordingApps>(calls);
  // Were a call to reach the wrapped apps, it would fail the share as well as show up in calls, so
  // a leak is caught twice.
  apps->fails = "would have opened a window";
  DesktopShareSheet sheet(folderIn(dir / "Shared"),
                          std::make_unique<UnstartedImageApps>(std::move(apps)));
  EXPECT_EQ(sheet.targets().front().id, RecordingApps::kViewer);
  for (const char* target : {RecordingApps::kViewer, ShareSheet::kAlbumFolderId}) {
    auto shared = sheet.share(*picture, target);
    ASSERT_TRUE(shared) << target << ": " << shared.error();
    EXPECT_EQ(testutil::decodedPixels(*shared), picture->pixels().pixels) << target;
  }
  EXPECT_THAT(calls, IsEmpty());
}

}  // namespace
}  // namespace zindelo
