// The share panel of the photo controller: its places, the save through the
// storage permission and the temporary photo file into the real desktop
// gallery, the share, and the controller's one subscription to saves.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "output/GalleryTestScene.h"
#include "platform/native/TestShareSheet.h"
#include "platform/render/PngCodec.h"
#include "platform/ui/UiImage.h"
#include "support/SetFreeSpace.h"
#include "support/TmpfsMount.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testutil::GalleryKind;

// The object and album declared here hide those of the base: object is const so that photoTexture
// can use it, and album lists file names. The folder itself stays reachable as
// GallerySceneTest::album().
class PhotoControllerShareTest : public testutil::GallerySceneTest {
 protected:
  // The scene opens before the permission is asked for, because open installs a new permission
  // service. With AnswersLater the permission stays ungranted until the test calls answer.
  void openRendering(TestPermissionService::User user = TestPermissionService::User::Grants) {
    open(GalleryKind::Desktop, true, user);
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
    // As the photo flow asks when it starts.
    permissions->requestUserPermission(permissions::kWriteExternalStorage);
  }
  // Renders and lets the panel slide in and the preview bounce.
  void openPanel() {
    photo->StartRenderCameraForShare();
    // 1.4 seconds come to 85 frames, 84 at 60 a second and the one that seconds adds, so both
    // movements are over when a test goes on.
    seconds(0.6 + 0.8);
  }
  std::shared_ptr<Texture> photoTexture() const {
    // Read from the preview image, so the tests compare against the picture the panel really
    // shows.
    return object("Canvas/SharePanel/Preview").getComponent<UiImage>()->texture();
  }
  SceneObject& object(const std::string& path) const { return *host->engine().scene().find(path); }
  std::vector<std::string> album() const { return filesIn(GallerySceneTest::album()); }
  // Counts the controller's own line only. A completed save also logs "Saved to gallery: ", which
  // does not start with this text and is passed over.
  std::size_t successLines(const LogCapture& log) const {
    std::size_t count = 0;
    for (const std::string& line : log.texts(LogLevel::Info))
      count += line.starts_with("Success : ");
    return count;
  }
};

TEST_F(PhotoControllerShareTest, PanelShowsWithThePhotoAndHidesWithoutIt) {
  openRendering();
  Transform& content = object("Canvas/SharePanel").transform();
  Transform& preview = object("Canvas/SharePanel/Preview").transform();
  photo->StartRenderCameraForShare();
  frames(1);
  EXPECT_TRUE(object("Canvas/Mask").activeInHierarchy()) << "the mask comes up at once";
  seconds(0.6 + 0.8);
  // Compared exactly, so the movements have to end on their targets and not merely close to them.
  EXPECT_EQ(content.localPosition(), glm::vec3(0, 0, 0));
  EXPECT_EQ(preview.localScale(), glm::vec3(1, 1, 1));
  std::shared_ptr<Texture> shown = photoTexture();
  ASSERT_NE(shown, nullptr) << "the preview is the photo";
  EXPECT_EQ(shown->size(), kScreen);

  photo->HideSharePanel();
  seconds(0.6 + 0.6);
  // Closing returns to the places in the scene file, x 250 and scale zero, from which the panel
  // can open again.
  EXPECT_EQ(content.localPosition(), glm::vec3(250, 0, 0));
  EXPECT_EQ(preview.localScale(), glm::vec3(0, 0, 0));
  EXPECT_FALSE(object("Canvas/Mask").activeInHierarchy());
}

TEST_F(PhotoControllerShareTest, SaveWritesThePhotoFileThenTheAlbumPicture) {
  openRendering();
  openPanel();
  photo->savetogallay();
  untilPhotoFile();
  EXPECT_TRUE(FileSystem::isFile(photoFile()));
  ASSERT_EQ(album(), std::vector<std::string>{"Zindlo_20240305140709.png"});
  auto saved = PngCodec::decodeFile(GallerySceneTest::album() / album()[0]);
  ASSERT_TRUE(saved) << saved.error();
  // The picture went through the PNG encoder and back without a changed byte, so the save neither
  // scales nor converts the photo.
  EXPECT_EQ(saved->pixels, photoTexture()->pixels().pixels);
  ASSERT_EQ(indexed().size(), 1u);
  EXPECT_EQ(probe->saved.size(), 1u);
}

TEST_F(PhotoControllerShareTest, RefusedPermissionIsAskedForAndSavesNothingUntilGranted) {
  openRendering(TestPermissionService::User::AnswersLater);
  openPanel();
  photo->savetogallay();
  // Time for a save that went ahead in spite of the refusal to leave a file behind.
  frames(2);
  EXPECT_TRUE(album().empty());
  EXPECT_FALSE(FileSystem::isFile(photoFile()));
  ASSERT_TRUE(permissions->answer(permissions::kWriteExternalStorage, true));
  frames(1);
  EXPECT_TRUE(album().empty()) << "the grant alone saves nothing";
  // The controller keeps no pending save from the refused attempt, so it takes a second call to
  // write anything.
  photo->savetogallay();
  untilPhotoFile();
  EXPECT_EQ(album().size(), 1u);
}

TEST_F(PhotoControllerShareTest, SecondSaveGoesStraightToTheGalleryUnderItsOwnSecond) {
  openRendering();
  openPanel();
  photo->savetogallay();
  untilPhotoFile();
  const auto firstWrite = fs::last_write_time(photoFile());
  clock->set({2024, 3, 5, 14, 7, 10});
  photo->savetogallay();
  frames(1);
  EXPECT_EQ(fs::last_write_time(photoFile()), firstWrite) << "the photo file is not written again";
  EXPECT_EQ(album(),
            (std::vector<std::string>{"Zindlo_20240305140709.png", "Zindlo_20240305140710.png"}));
  photo->savetogallay();  // the same second again: a name of its own, the first kept
  frames(1);
  EXPECT_EQ(album(),
            (std::vector<std::string>{"Zindlo_20240305140709.png", "Zindlo_20240305140710.png",
                                      "Zindlo_20240305140710_2.png"}));
  EXPECT_EQ(probe->saved.size(), 3u);
}

TEST_F(PhotoControllerShareTest, SaveBeforeAnyRenderSavesNothing) {
  for (bool leftOver : {false, true}) {
    SCOPED_TRACE(leftOver ? "a photo file left by an earlier run" : "no photo file");
    openRendering();
    // Written after the scene is open, because open is what makes the data folder.
    if (leftOver) ASSERT_TRUE(FileSystem::writeAllBytes(photoFile(), std::vector<std::uint8_t>{1}));
    LogCapture log;
    photo->savetogallay();
    frames(2);
    EXPECT_TRUE(album().empty());
    EXPECT_TRUE(probe->saved.empty());
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    // With a photo file present the save goes on to the gallery, which refuses the missing
    // texture. Without one it fails earlier, with a different line.
    if (leftOver) EXPECT_EQ(log.texts(LogLevel::Error)[0], ImagePickAndSave::kNoTexture);
    // The failed save neither makes a photo file nor deletes the one it found.
    EXPECT_EQ(FileSystem::isFile(photoFile()), leftOver);
    // The folder belongs to the test and outlives each reopened scene, so what one round leaves
    // would be there for the next.
    if (leftOver) ASSERT_TRUE(FileSystem::remove(photoFile()));
  }
}

// A Pictures folder that is full or read-only: one error line names it, the screen is told what
// failed, no part of a file stays on that disk, and once the disk takes writes again the next Save
// completes, once, so no routine of the failed one was left waiting. The disk is larger than
// the free space a save keeps (FreeSpace::kMarginBytes), so a freed one takes the photo.
TEST_F(PhotoControllerShareTest, SaveIntoAFullOrReadOnlyPicturesFolderSaysSoAndGoesOn) {
  const struct {
    const char* name;
    bool readOnly;
    const char* notice;
  } cases[] = {
      {"full Pictures folder", false, ImagePickAndSave::kPicturesFull},
      {"read-only Pictures folder", true, ImagePickAndSave::kPicturesUnwritable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testutil::TmpfsMount disk("size=32m");
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    pictures = disk.path();
    data = dir.path() / c.name / "data";
    openRendering();
    openPanel();
    ASSERT_TRUE(FileSystem::createDirectories(GallerySceneTest::album()));
    if (c.readOnly) {
      ASSERT_TRUE(disk.remountReadOnly());
    } else {
      disk.fill();
    }
    const std::set<fs::path> before = disk.entries();
    std::vector<std::string> notices;
    ImagePickAndSave::SaveFailed.add(probe, [&](std::string text) { notices.push_back(text); });
    LogCapture log;

    photo->savetogallay();
    seconds(0.5);
    EXPECT_EQ(disk.entries(), before) << "no part of a file stays";
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_THAT(log.texts(LogLevel::Error)[0], HasSubstr("not saved"));
    EXPECT_THAT(notices, ElementsAre(c.notice));
    EXPECT_EQ(successLines(log), 0u);
    EXPECT_TRUE(probe->saved.empty());
    EXPECT_TRUE(album().empty());

    ASSERT_TRUE(c.readOnly ? disk.remountWritable() : disk.freeSpace());
    photo->savetogallay();
    untilPhotoFile();
    EXPECT_EQ(successLines(log), 1u);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(album().size(), 1u);
    EXPECT_EQ(indexed().size(), 1u);
    host.reset();  // and the handler bound to its probe with it
  }
}

// A data folder that is full, read-only or a plain file costs the temporary photo file and the
// media index entry, never the photo: it is in the album, whole, and counts as saved; nothing
// is left half-written in the data folder.
TEST_F(PhotoControllerShareTest, ADataFolderThatCannotBeWrittenCostsThePhotoFileNeverThePhoto) {
  enum class Data { Full, ReadOnly, PlainFile, ReadOnlyWithPhotoFile };
  const struct {
    const char* name;
    Data data;
    std::size_t errors;  // the photo file's (unless there already) and the media index's
  } cases[] = {
      {"full data folder", Data::Full, 2},
      {"read-only data folder", Data::ReadOnly, 2},
      {"data folder that is a plain file", Data::PlainFile, 2},
      {"read-only data folder holding the photo file", Data::ReadOnlyWithPhotoFile, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testutil::TmpfsMount disk("size=64k");
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    pictures = dir.path() / c.name / "Pictures";
    data = c.data == Data::PlainFile ? disk.path() / "data" : disk.path();
    openRendering();
    openPanel();
    if (c.data == Data::PlainFile) {
      // The gallery has opened its media index in the folder by now.
      std::error_code error;
      fs::remove_all(data, error);
      ASSERT_FALSE(error) << error.message();
      ASSERT_TRUE(FileSystem::writeAllBytes(data, std::vector<std::uint8_t>{1}));
    }
    if (c.data == Data::ReadOnlyWithPhotoFile)
      ASSERT_TRUE(FileSystem::writeAllBytes(photoFile(), std::vector<std::uint8_t>{1}));
    if (c.data == Data::Full) {
      disk.fill();
    } else if (c.data != Data::PlainFile) {
      ASSERT_TRUE(disk.remountReadOnly());
    }
    const std::set<fs::path> before = disk.entries();
    std::vector<std::string> notices;
    ImagePickAndSave::SaveFailed.add(probe, [&](std::string text) { notices.push_back(text); });
    LogCapture log;

    photo->savetogallay();
    seconds(0.5);
    EXPECT_EQ(disk.entries(), before) << "no part of a file stays in the data folder";
    ASSERT_EQ(album().size(), 1u);
    auto saved = PngCodec::decodeFile(GallerySceneTest::album() / album()[0]);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved->pixels, photoTexture()->pixels().pixels);
    EXPECT_EQ(probe->saved.size(), 1u) << "the photo is saved";
    EXPECT_EQ(successLines(log), 1u);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(log.count(LogLevel::Error), c.errors);
    EXPECT_TRUE(log.contains("not announced to the gallery"));
    host.reset();  // and the handler bound to its probe with it
    if (c.data != Data::Full && c.data != Data::PlainFile) ASSERT_TRUE(disk.remountWritable());
  }
}

TEST_F(PhotoControllerShareTest, ShareWritesThePhotoFileAndOffersThePhotoToTheShareSheet) {
  openRendering();
  // Added after the scene is open, because every open builds a new engine with its own services.
  auto& sheet = static_cast<TestShareSheet&>(
      engine().addService<ShareSheet>(std::make_unique<TestShareSheet>(dataFolder() / "Shared")));
  openPanel();
  photo->moreShareClicked();
  untilPhotoFile();
  EXPECT_TRUE(FileSystem::isFile(photoFile()));
  // Compares the pointers: the sheet is offered the very texture the preview shows and not a copy.
  EXPECT_EQ(sheet.offer(), photoTexture()) << "the photo waits for the user's choice of target";
  EXPECT_TRUE(sheet.shares().empty());
  EXPECT_TRUE(album().empty()) << "a share keeps nothing in the album";
}

// A disk without room for the shared copy twice (and the margin) offers nothing and tells the
// screen; with room the photo is offered.
TEST_F(PhotoControllerShareTest, ShareWithTooLittleFreeSpaceOffersNothingAndSaysTheDiskIsFull) {
  openRendering();
  auto& sheet = static_cast<TestShareSheet&>(
      engine().addService<ShareSheet>(std::make_unique<TestShareSheet>(dataFolder() / "Shared")));
  auto& space = static_cast<testutil::SetFreeSpace&>(engine().addService<FreeSpace>(
      std::make_unique<testutil::SetFreeSpace>(FreeSpace::kMarginBytes)));
  std::vector<std::string> notices;
  PhotoController::ShareFailed.add(probe, [&](std::string text) { notices.push_back(text); });
  openPanel();
  LogCapture log;
  photo->moreShareClicked();
  untilPhotoFile();
  EXPECT_EQ(sheet.offer(), nullptr);
  EXPECT_THAT(notices, ElementsAre(PhotoController::kShareDiskFull));
  ASSERT_EQ(log.count(LogLevel::Error), 1u);
  EXPECT_THAT(log.texts(LogLevel::Error)[0], HasSubstr("too little free space"));
  space.set(std::uintmax_t{1} << 30);
  photo->moreShareClicked();
  untilPhotoFile();
  EXPECT_EQ(sheet.offer(), photoTexture());
  EXPECT_EQ(notices.size(), 1u);
}

// A chosen target that fails tells the screen; a cancel does not.
TEST_F(PhotoControllerShareTest, AFailedShareSaysSoAndACancelSaysNothing) {
  openRendering();
  auto& sheet = static_cast<TestShareSheet&>(
      engine().addService<ShareSheet>(std::make_unique<TestShareSheet>(dataFolder() / "Shared")));
  std::vector<std::string> notices;
  PhotoController::ShareFailed.add(probe, [&](std::string text) { notices.push_back(text); });
  openPanel();
  photo->moreShareClicked();
  untilPhotoFile();
  ASSERT_NE(sheet.offer(), nullptr);
  sheet.cancel();
  EXPECT_TRUE(notices.empty());
  photo->moreShareClicked();
  untilPhotoFile();
  sheet.failWith("the viewer did not start");
  EXPECT_FALSE(sheet.choose(TestShareSheet::kViewerId));
  EXPECT_THAT(notices, ElementsAre(PhotoController::kShareFailed));
}

// A camera of three times the screen's pixels over the view: the photo, its file in the album
// and the picture handed to the share sheet all hold them.
TEST_F(PhotoControllerShareTest, SavedAndSharedPicturesHaveThePhotosSize) {
  openRendering();
  auto& sheet = static_cast<TestShareSheet&>(
      engine().addService<ShareSheet>(std::make_unique<TestShareSheet>(dataFolder() / "Shared")));
  const glm::ivec2 size = kScreen * 3;
  photo->setCameraPictureSize(size);
  openPanel();
  ASSERT_EQ(photoTexture()->size(), size);
  photo->savetogallay();
  untilPhotoFile();
  ASSERT_EQ(album().size(), 1u);
  auto saved = PngCodec::decodeFile(GallerySceneTest::album() / album()[0]);
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(glm::ivec2(saved->width, saved->height), size);
  EXPECT_EQ(saved->pixels, photoTexture()->pixels().pixels);
  photo->moreShareClicked();
  frames(2);
  ASSERT_TRUE(sheet.choose(TestShareSheet::kViewerId));
  ASSERT_EQ(sheet.shares().size(), 1u);
  EXPECT_EQ(glm::ivec2(sheet.shares()[0].width, sheet.shares()[0].height), size);
  auto shared = PngCodec::decodeFile(sheet.shares()[0].file);
  ASSERT_TRUE(shared) << shared.error();
  EXPECT_EQ(glm::ivec2(shared->width, shared->height), size);
}

TEST_F(PhotoControllerShareTest, OnSuccessIsLoggedOncePerSaveAcrossDisableAndEnable) {
  openRendering();
  openPanel();
  // If enabling added a subscription without the old one being removed, the second round would log
  // two lines and the third three.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    LogCapture log;
    photo->savetogallay();
    untilPhotoFile();
    EXPECT_EQ(successLines(log), 1u);
    photo->setEnabled(false);
    photo->setEnabled(true);
  }
  photo->setEnabled(false);
  LogCapture log;
  // Raises the event without any save, so the line could come only from a controller that is still
  // subscribed.
  bridge->OnSaveComplete("/elsewhere.png");
  EXPECT_EQ(successLines(log), 0u) << "not listening while disabled";
}

}  // namespace
}  // namespace zindelo
