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
#include "support/TmpfsMount.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testutil::GalleryKind;

class PhotoControllerShareTest : public testutil::GallerySceneTest {
 protected:
  void openRendering(TestPermissionService::User user = TestPermissionService::User::Grants) {
    open(GalleryKind::Desktop, true, user);
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
    // As the photo flow asks when it starts.
    permissions->requestUserPermission(permissions::kWriteExternalStorage);
  }
  // Renders and lets the panel slide in and the preview bounce.
  void openPanel() {
    photo->StartRenderCameraForShare();
    seconds(0.6 + 0.8);
  }
  std::shared_ptr<Texture> photoTexture() const {
    return object("Canvas/SharePanel/Preview").getComponent<UiImage>()->texture();
  }
  SceneObject& object(const std::string& path) const { return *host->engine().scene().find(path); }
  std::vector<std::string> album() const { return filesIn(GallerySceneTest::album()); }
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
  EXPECT_EQ(content.localPosition(), glm::vec3(0, 0, 0));
  EXPECT_EQ(preview.localScale(), glm::vec3(1, 1, 1));
  std::shared_ptr<Texture> shown = photoTexture();
  ASSERT_NE(shown, nullptr) << "the preview is the photo";
  EXPECT_EQ(shown->size(), kScreen);

  photo->HideSharePanel();
  seconds(0.6 + 0.6);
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
  EXPECT_EQ(saved->pixels, photoTexture()->pixels().pixels);
  ASSERT_EQ(indexed().size(), 1u);
  EXPECT_EQ(probe->saved.size(), 1u);
}

TEST_F(PhotoControllerShareTest, RefusedPermissionIsAskedForAndSavesNothingUntilGranted) {
  openRendering(TestPermissionService::User::AnswersLater);
  openPanel();
  photo->savetogallay();
  frames(2);
  EXPECT_TRUE(album().empty());
  EXPECT_FALSE(FileSystem::isFile(photoFile()));
  ASSERT_TRUE(permissions->answer(permissions::kWriteExternalStorage, true));
  frames(1);
  EXPECT_TRUE(album().empty()) << "the grant alone saves nothing";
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
  photo->savetogallay();  // the same second again: the same name, replaced
  frames(1);
  EXPECT_EQ(album().size(), 2u);
  EXPECT_EQ(probe->saved.size(), 3u);
}

TEST_F(PhotoControllerShareTest, SaveBeforeAnyRenderSavesNothing) {
  for (bool leftOver : {false, true}) {
    SCOPED_TRACE(leftOver ? "a photo file left by an earlier run" : "no photo file");
    openRendering();
    if (leftOver) ASSERT_TRUE(FileSystem::writeAllBytes(photoFile(), std::vector<std::uint8_t>{1}));
    LogCapture log;
    photo->savetogallay();
    frames(2);
    EXPECT_TRUE(album().empty());
    EXPECT_TRUE(probe->saved.empty());
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    if (leftOver) EXPECT_EQ(log.texts(LogLevel::Error)[0], ImagePickAndSave::kNoTexture);
    EXPECT_EQ(FileSystem::isFile(photoFile()), leftOver);
    if (leftOver) ASSERT_TRUE(FileSystem::remove(photoFile()));
  }
}

// Each step of a Save on a disk that is full or read-only: one error line names it, no part of a
// file stays on that disk, and once the disk takes writes again the next Save completes, once,
// so no routine of the failed one was left waiting for the photo file.
TEST_F(PhotoControllerShareTest, SaveOnAFullOrReadOnlyDiskLeavesNoPartLogsOnceAndGoesOn) {
  enum class Step { PhotoFile, Album, MediaIndex };
  const struct {
    const char* name;
    Step step;
    bool readOnly;
    const char* error;
  } cases[] = {
      {"photo file, full data folder", Step::PhotoFile, false, "the photo file was not written"},
      {"photo file, read-only data folder", Step::PhotoFile, true,
       "the photo file was not written"},
      {"album, full Pictures folder", Step::Album, false, "not saved"},
      {"album, read-only Pictures folder", Step::Album, true, "not saved"},
      {"media index, full data folder", Step::MediaIndex, false, "not announced to the gallery"},
      {"media index, read-only data folder", Step::MediaIndex, true,
       "not announced to the gallery"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testutil::TmpfsMount disk("size=64k");
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    const testutil::TempDir healthy("share-save");
    data = c.step == Step::Album ? healthy / "data" : disk.path();
    pictures = c.step == Step::Album ? disk.path() : healthy / "Pictures";
    openRendering();
    openPanel();
    if (c.step == Step::Album)
      ASSERT_TRUE(FileSystem::createDirectories(GallerySceneTest::album()));
    // A photo file already there sends the Save straight on to the album and the index.
    if (c.step == Step::MediaIndex) {
      ASSERT_TRUE(FileSystem::writeAllBytes(photoFile(), std::vector<std::uint8_t>{1}));
    }
    if (c.readOnly) {
      ASSERT_TRUE(disk.remountReadOnly());
    } else {
      disk.fill();
    }
    const std::set<fs::path> before = disk.entries();
    LogCapture log;

    photo->savetogallay();
    seconds(0.5);
    EXPECT_EQ(disk.entries(), before) << "no part of a file stays";
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_THAT(log.texts(LogLevel::Error)[0], HasSubstr(c.error));
    EXPECT_EQ(successLines(log), 0u);
    EXPECT_TRUE(probe->saved.empty());
    EXPECT_EQ(album().size(), c.step == Step::MediaIndex ? 1u : 0u)
        << "a picture the index could not record stays in the album";

    ASSERT_TRUE(c.readOnly ? disk.remountWritable() : disk.freeSpace());
    photo->savetogallay();
    untilPhotoFile();
    EXPECT_EQ(successLines(log), 1u);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(album().size(), 1u);
    EXPECT_EQ(indexed().size(), 1u);
  }
}

TEST_F(PhotoControllerShareTest, ShareWritesThePhotoFileAndOffersThePhotoToTheShareSheet) {
  openRendering();
  auto& sheet = static_cast<TestShareSheet&>(
      engine().addService<ShareSheet>(std::make_unique<TestShareSheet>(dataFolder() / "Shared")));
  openPanel();
  photo->moreShareClicked();
  untilPhotoFile();
  EXPECT_TRUE(FileSystem::isFile(photoFile()));
  EXPECT_EQ(sheet.offer(), photoTexture()) << "the photo waits for the user's choice of target";
  EXPECT_TRUE(sheet.shares().empty());
  EXPECT_TRUE(album().empty()) << "a share keeps nothing in the album";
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
  bridge->OnSaveComplete("/elsewhere.png");
  EXPECT_EQ(successLines(log), 0u) << "not listening while disabled";
}

}  // namespace
}  // namespace zindelo
