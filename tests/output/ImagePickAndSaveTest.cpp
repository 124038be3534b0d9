// The gallery bridge against the real desktop gallery in a Pictures folder of
// the test's own, against the tests' bridge where the plug-in must fail, and
// with no bridge at all.

#include "output/ImagePickAndSave.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "output/GalleryTestScene.h"
#include "platform/native/DesktopGallery.h"
#include "platform/native/NativeBridge.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Renderer.h"
#include "support/SetFreeSpace.h"
#include "support/TmpfsMount.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testutil::GalleryKind;

// A picture of noise, which deflate cannot pack: its PNG is about as large as its pixels.
std::shared_ptr<Texture> noiseTexture(int width, int height) {
  // Three channels and no alpha, one byte each: 24 x 16 makes 1152 bytes, while 256 x 256 makes
  // 196608, several times what a 64k disk can hold.
  Image image = Image::blank(width, height, 3);
  // The seed is fixed and the standard fixes the generator's sequence, so the same size gives the
  // same pixels on each run.
  std::mt19937 random(7);
  for (auto& byte : image.pixels) byte = static_cast<std::uint8_t>(random());
  return std::make_shared<Texture>(std::move(image), "noise");
}

// Gives these tests a suite name of their own. Nothing is opened in SetUp: a test calls open()
// itself with the gallery kind it needs, and bridge, photo and probe are null until it has.
class ImagePickAndSaveTest : public testutil::GallerySceneTest {};

// A plain TEST without the fixture, because fitToScreen is static and works on numbers alone.
TEST(ImagePickAndSaveRect, CaptureRectIsMadePositiveAndCutAtTheScreenEdges) {
  const glm::ivec2 screen{200, 100};
  struct Case {
    Rect asked;
    // Empty when the rectangle is refused.
    std::optional<Rect> taken;
  };
  // The sign of x and y is dropped first, then the size is cut to what is left of the screen. From
  // {150, 10, 100, 50} on a width of 200 only 200 - 150 = 50 columns remain; from y 80 on a height
  // of 100 only 20 rows remain. An origin of -250 becomes 250, past the width, and is refused.
  const Case cases[] = {
      {{-10, -20, 100, 50}, Rect{10, 20, 100, 50}},
      {{150, 10, 100, 50}, Rect{150, 10, 50, 50}},  // past the right edge
      {{10, 80, 50, 50}, Rect{10, 80, 50, 20}},     // past the top edge
      {{0, 0, 200, 100}, Rect{0, 0, 200, 100}},     // the whole screen
      {{199, 99, 5, 5}, Rect{199, 99, 1, 1}},       // the last pixel
      {{200, 10, 10, 10}, std::nullopt},            // x at the width
      {{10, 100, 10, 10}, std::nullopt},            // y at the height
      {{-250, 10, 10, 10}, std::nullopt},           // past it once made positive
      {{10, 10, 0.5f, 10}, std::nullopt},           // not a whole pixel wide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.asked.x << ", " << c.asked.y << ", " << c.asked.width
                                      << ", " << c.asked.height);
    EXPECT_EQ(ImagePickAndSave::fitToScreen(c.asked, screen), c.taken);
  }
}

TEST_F(ImagePickAndSaveTest, RefusedRectLogsTheLineAndCapturesNothing) {
  open(GalleryKind::Desktop, false);
  const float width = static_cast<float>(kScreen.x), height = static_cast<float>(kScreen.y);
  // Columns run from 0 to 63 and rows from 0 to 95, so an origin equal to the width or the height
  // is the first one outside.
  for (Rect refused : {Rect{width, 0, 10, 10}, Rect{0, height, 10, 10}}) {
    // Made anew in each pass, so the two expected lines are those of this rectangle alone, one for
    // each kind of capture.
    LogCapture log;
    bridge->CaptureScreen(refused);
    // The empty camera reference does not matter: the line expected is the out-of-bounds one, so
    // the rectangle is what refuses the call.
    bridge->CaptureScreenWithNoUI(Ref<Camera>(), refused);
    // CaptureScreen does its work while a frame runs, so a capture started in spite of the refusal
    // would show up in these two.
    frames(2);
    EXPECT_THAT(log.texts(LogLevel::Error),
                ElementsAre(ImagePickAndSave::kOutOfBounds, ImagePickAndSave::kOutOfBounds));
  }
  EXPECT_FALSE(fs::exists(album("ImagePickerAndSaver")));
  EXPECT_TRUE(probe->saved.empty());
}

TEST_F(ImagePickAndSaveTest, TimeStampedNameKeepsTheBaseOfPictureNamesOnly) {
  open(GalleryKind::None, false);
  // The stamp is the fixed clock's 2024-03-05 14:07:09 written without separators. A known picture
  // ending is dropped and the result is a .png whatever was asked for; a name without one is kept
  // whole, which is why shot.PNG carries its ending along.
  const std::pair<const char*, const char*> cases[] = {
      {"shot.png", "shot_20240305140709.png"},
      {"shot.jpg", "shot_20240305140709.png"},
      {"shot.jpeg", "shot_20240305140709.png"},
      {"shot.PNG", "shot.PNG_20240305140709.png"},  // the test is case-sensitive
      {"plain", "plain_20240305140709.png"},
      {"Zindlo", "Zindlo_20240305140709.png"},
      {"jpeg", "_20240305140709.png"},  // nothing before it to take along
  };
  for (auto [filename, expected] : cases) EXPECT_EQ(bridge->timeStampedName(filename), expected);
}

TEST_F(ImagePickAndSaveTest, LocalPathTakesTheFirstFreeNumberForAPattern) {
  open(GalleryKind::Desktop, false);
  // Creates the album folder on the way. The entry sits at number 4, behind the gap at 3, so
  // taking the first free number gives 3 where going on after the highest one would give 5.
  ASSERT_TRUE(FileSystem::createDirectories(album("ImageSaveAndPick") / "img4.png"));
  for (const char* taken : {"img1.png", "img2.png"})
    ASSERT_TRUE(
        FileSystem::writeAllBytes(album("ImageSaveAndPick") / taken, std::vector<std::uint8_t>{1}));
  EXPECT_EQ(bridge->GetLocalPath("ImageSaveAndPick", "img{0}.png"),
            (album("ImageSaveAndPick") / "img3.png").string());
  EXPECT_EQ(bridge->GetLocalPath("ImageSaveAndPick", "plain.png"),
            (album("ImageSaveAndPick") / "plain.png").string());

  LogCapture log;
  // A name that steps up or holds a separator could land outside the album, so it gets an empty
  // path and one error line each, three in all.
  for (const char* outside : {"../escape.png", "a/b.png", ".."})
    EXPECT_EQ(bridge->GetLocalPath("ImageSaveAndPick", outside), "") << outside;
  EXPECT_EQ(log.count(LogLevel::Error), 3u);
}

TEST_F(ImagePickAndSaveTest, SavedTextureIsAnIndexedPngOfItsPixels) {
  open(GalleryKind::Desktop, false);
  // Width and height differ so that swapping them would show in the indexed size.
  std::shared_ptr<Texture> texture = noiseTexture(24, 16);
  LogCapture log;
  // The save is finished when this returns: no frame is run before the checks below.
  bridge->SaveToGallery(texture, "Zindelo", "Zindlo");

  const fs::path saved = album() / "Zindlo_20240305140709.png";
  EXPECT_THAT(probe->saved, ElementsAre(saved.string()));
  EXPECT_THAT(log.texts(LogLevel::Info),
              ElementsAre("Success : " + saved.string(), "Saved to gallery: " + saved.string()))
      << "the event first, the photo controller listening";
  auto decoded = PngCodec::decodeFile(saved);
  ASSERT_TRUE(decoded) << decoded.error();
  // PNG is lossless, so even noise must come back byte for byte, with its rows in the order the
  // texture holds them.
  EXPECT_EQ(decoded->pixels, texture->pixels().pixels);
  auto entries = indexed();
  ASSERT_EQ(entries.size(), 1u);
  // The index holds the resolved path while the event carries the path as the bridge built it; the
  // two differ where the temporary folder is reached through a symbolic link.
  EXPECT_EQ(entries[0].path, fs::canonical(saved).string());
  EXPECT_EQ(entries[0].album, "Zindelo");
  EXPECT_EQ(glm::ivec2(entries[0].width, entries[0].height), glm::ivec2(24, 16));
}

TEST_F(ImagePickAndSaveTest, SaveCompletedOncePerSaveAndOncePerPluginReply) {
  open(GalleryKind::Desktop, false);
  std::shared_ptr<Texture> texture = noiseTexture(4, 4);
  bridge->SaveToGallery(texture, "Zindelo", "a.png");
  bridge->SaveToGallery(texture, "Zindelo", "a.png");  // the same second: a name of its own
  EXPECT_EQ(filesIn(album()),
            (std::vector<std::string>{"a_20240305140709.png", "a_20240305140709_2.png"}));
  EXPECT_EQ(probe->saved.size(), 2u);

  // Called directly, this raises the event at once. The reply below takes the plug-in's way,
  // addressed by object and method name, and is given a frame to arrive. Two saves, this call and
  // the reply make four events.
  bridge->OnSaveComplete("/from/the/plug-in.png");
  bridge->context().service<NativeBridge>()->reply({std::string(native::kGalleryReplyObject),
                                                    std::string(native::kOnSaveComplete),
                                                    "/a/reply.png"});
  frames(1);
  EXPECT_EQ(probe->saved.size(), 4u);
  EXPECT_EQ(probe->saved.back(), "/a/reply.png");
}

TEST_F(ImagePickAndSaveTest, RepliesBecomeTheirEvents) {
  open(GalleryKind::Desktop, false);
  std::vector<std::string> picked, failed;
  // Both handlers write to locals of this test and are bound to the probe, which lives on until
  // TearDown, so neither event may be raised after the test body ends.
  ImagePickAndSave::PickCompleted.add(probe, [&](std::string p) { picked.push_back(p); });
  ImagePickAndSave::Failed.add(probe, [&](std::string m) { failed.push_back(m); });
  bridge->OpenCamera();  // this desktop gallery answers that it has no camera
  frames(1);
  bridge->OnPickComplete("/picked.png");
  EXPECT_THAT(picked, ElementsAre("/picked.png"));
  EXPECT_THAT(failed, ElementsAre(DesktopGallery::kNoCamera));
}

TEST_F(ImagePickAndSaveTest, FullDiskLeavesNoFileAndNoEvent) {
  // Mounting may not be possible on the machine at hand; the test is then skipped with the reason.
  testutil::TmpfsMount disk("size=64k");
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  // Must come before open(), which hands the folder to the desktop gallery.
  pictures = disk.path();
  open(GalleryKind::Desktop, false);
  LogCapture log;
  bridge->SaveToGallery(noiseTexture(256, 256), "Zindelo", "Zindlo");
  // Holds whether or not the album folder was made, since filesIn gives an empty list for a folder
  // it cannot read.
  EXPECT_TRUE(filesIn(album()).empty());
  EXPECT_TRUE(probe->saved.empty());
  ASSERT_EQ(log.count(LogLevel::Error), 1u);
  EXPECT_THAT(log.texts(LogLevel::Error)[0], HasSubstr("not saved"));
  EXPECT_FALSE(log.contains("Saved to gallery"));
}

TEST_F(ImagePickAndSaveTest, TooLittleFreeSpaceSavesNothingAndSaysThePicturesFolderIsFull) {
  open(GalleryKind::Desktop, false);
  // Exactly the margin is reported free, which leaves no byte for a picture.
  auto& space = static_cast<testutil::SetFreeSpace&>(engine().addService<FreeSpace>(
      std::make_unique<testutil::SetFreeSpace>(FreeSpace::kMarginBytes)));
  std::vector<std::string> notices;
  ImagePickAndSave::SaveFailed.add(probe, [&](std::string text) { notices.push_back(text); });
  LogCapture log;
  bridge->SaveToGallery(noiseTexture(64, 64), "Zindelo", "Zindlo");
  EXPECT_TRUE(filesIn(album()).empty());
  EXPECT_TRUE(probe->saved.empty());
  EXPECT_THAT(notices, ElementsAre(ImagePickAndSave::kPicturesFull));
  ASSERT_EQ(log.count(LogLevel::Error), 1u);
  EXPECT_THAT(log.texts(LogLevel::Error)[0], HasSubstr("too little free space"));
  // With 1 GiB free the same scene saves, so the refusal left nothing behind that blocks the next
  // save, and no second notice is sent.
  space.set(std::uintmax_t{1} << 30);
  bridge->SaveToGallery(noiseTexture(64, 64), "Zindelo", "Zindlo");
  EXPECT_EQ(filesIn(album()).size(), 1u);
  EXPECT_EQ(notices.size(), 1u);
}

// The picture is in the album, so it is saved; only the index misses it.
TEST_F(ImagePickAndSaveTest, RefusedMediaScanStillSavesAndReleasesItsHandles) {
  open(GalleryKind::TestBridge, false);
  // The scripted answer is the album folder, not a file: the picture is expected inside it under a
  // name the bridge adds.
  native->answer(native::kGalleryClass, native::kGetFilePath,
                 {NativeValue{(dir.path() / "album").string()}});
  native->answer(native::kGalleryClass, native::kMediaScanFile, {Failure{"no media store"}});
  // The scripted answer is only a string, so the test makes the folder itself.
  ASSERT_TRUE(FileSystem::createDirectories(dir.path() / "album"));
  LogCapture log;
  bridge->SaveToGallery(noiseTexture(4, 4), "Zindelo", "Zindlo");
  EXPECT_EQ(probe->saved.size(), 1u);
  ASSERT_EQ(log.count(LogLevel::Error), 1u);
  EXPECT_THAT(log.texts(LogLevel::Error)[0], HasSubstr("no media store"));
  EXPECT_TRUE(log.contains("Saved to gallery"));
  EXPECT_EQ(filesIn(dir.path() / "album").size(), 1u) << "the file itself stays";
  // Handles taken for the scan must be released on its failing path too.
  EXPECT_EQ(native->liveHandles(), 1u) << "only the kept plug-in handle";
}

TEST_F(ImagePickAndSaveTest, PluginHandleIsMadeOnceAndKept) {
  open(GalleryKind::TestBridge, false);
  // The first call makes the handle; after two plug-in calls IPS() must still return an equal one.
  const NativeObject first = bridge->IPS();
  EXPECT_NE(first.handle, 0u);
  bridge->Browse();
  bridge->OpenCamera();
  EXPECT_EQ(bridge->IPS(), first);
  std::vector<std::string> members;
  for (const NativeCall& call : native->calls())
    if (call.className == native::kGalleryClass) members.push_back(call.member);
  EXPECT_THAT(members, ElementsAre("Browse", "OpenCamera"));
  // Index 0 is that of the whole list, not the filtered one, so Browse must also be the first call
  // recorded for any class.
  EXPECT_EQ(native->calls()[0].args, (NativeArgs{std::string("Select"), std::string(""), 1024}));
}

TEST_F(ImagePickAndSaveTest, WithoutAPluginEveryPluginCallLogsOnceAndDoesNothing) {
  open(GalleryKind::None, false);
  LogCapture log;
  bridge->Browse();
  bridge->OpenCamera();
  EXPECT_EQ(bridge->GetLocalPath("Zindelo", "a.png"), "");
  bridge->SaveToGallery(std::string("/some/file.png"));
  bridge->SaveToGallery(noiseTexture(4, 4), "Zindelo", "a.png");
  // One line for each of the five calls. Saving a texture passes through several plug-in steps,
  // yet it must stop at the first and not log again.
  EXPECT_EQ(log.count(LogLevel::Error), 5u);
  EXPECT_TRUE(probe->saved.empty());
}

TEST_F(ImagePickAndSaveTest, AbsentPicturesAreRefusedWithTheirLines) {
  open(GalleryKind::Desktop, false);
  LogCapture log;
  // The typed empty values choose the texture overload here and the byte overload in the next
  // call.
  bridge->SaveToGallery(std::shared_ptr<Texture>(), "Zindelo", "a");
  bridge->SaveToGallery(std::vector<std::uint8_t>{}, "Zindelo", "a.png");
  EXPECT_THAT(log.texts(LogLevel::Error),
              ElementsAre(ImagePickAndSave::kNoTexture, ImagePickAndSave::kNoBytes));
  EXPECT_TRUE(probe->saved.empty());
}

TEST_F(ImagePickAndSaveTest, SaveTextureToPCWaitsForTheFile) {
  open(GalleryKind::Desktop, false);
  const fs::path file = dir.path() / "later.png";
  bridge->startRoutine(bridge->SaveTextureToPC(file.string()));
  // Without the file the routine keeps waiting and raises nothing.
  frames(3);
  EXPECT_TRUE(probe->saved.empty());
  // One byte is no PNG, so the file being there is enough; its content is not decoded.
  ASSERT_TRUE(FileSystem::writeAllBytes(file, std::vector<std::uint8_t>{1}));
  frames(1);
  EXPECT_THAT(probe->saved, ElementsAre(file.string()));
}

// The captures need GL: the finished screen and a camera's own render.
class ImagePickAndSaveCaptureTest : public ImagePickAndSaveTest {
 protected:
  // Asking for rendering does not promise a GL context, so the host is asked afterwards. A skip in
  // SetUp keeps the test body from running.
  void SetUp() override {
    ImagePickAndSaveTest::SetUp();
    open(GalleryKind::Desktop, true);
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
  }
  // The expectation on the list does not stop the function, so at(0) throws on an empty list
  // instead of reading past it. A failed decode gives an empty Image, which the callers'
  // comparisons then reject.
  Image savedCapture() {
    auto files = filesIn(album("ImagePickerAndSaver"));
    EXPECT_EQ(files, std::vector<std::string>{"screenShot_20240305140709.png"});
    auto decoded = PngCodec::decodeFile(album("ImagePickerAndSaver") / files.at(0));
    return decoded ? *decoded : Image{};
  }
  // The rectangle of the screen, bottom row first as the texture holds it.
  Image screenPart(const Image& screen, int x, int y, int width, int height) {
    // The part is packed in three channels while the source is stepped by its own channel count,
    // so an alpha byte is left out. The rectangle must lie within the screen, as nothing is
    // checked: with x 10 and y 20 on a width of 64, the first pixel comes from 20 * 64 + 10 =
    // 1290.
    Image part = Image::blank(width, height, 3);
    for (int row = 0; row < height; ++row)
      for (int col = 0; col < width; ++col)
        for (int c = 0; c < 3; ++c)
          part.pixels[(row * width + col) * 3 + c] =
              screen.pixels[((y + row) * screen.width + x + col) * screen.channels + c];
    return part;
  }
};

TEST_F(ImagePickAndSaveCaptureTest, CaptureScreenTakesTheFinishedScreenInTheRect) {
  // The origin becomes (10, 20); the 30 columns fit, and the height of 200 is cut to 96 - 20 = 76.
  bridge->CaptureScreen(Rect{-10, -20, 30, 200});  // cut back to the top edge
  // The finished screen exists only once a frame has been drawn, so the capture is saved during
  // this one; readScreen then reads the same still scene.
  frames(1);
  Image screen = host->readScreen();
  Image saved = savedCapture();
  EXPECT_EQ(glm::ivec2(saved.width, saved.height), glm::ivec2(30, kScreen.y - 20));
  EXPECT_EQ(saved.pixels, screenPart(screen, 10, 20, 30, kScreen.y - 20).pixels);
  EXPECT_EQ(probe->saved.size(), 1u);
}

TEST_F(ImagePickAndSaveCaptureTest, CaptureWithNoUIRendersTheCameraAtOnce) {
  Ref<Camera> camera(object("Main Camera").getComponent<Camera>());
  // The quad's origin is off the centre, at 32 + 9.6 = 41.6 across and 48 - 9.6 = 38.4 up (96
  // pixels show 10 units), so a mirrored or shifted capture would not match.
  bridge->CaptureScreenWithNoUI(camera, Rect{8, 16, 40, 40});
  EXPECT_EQ(probe->saved.size(), 1u) << "inside the call";
  frames(1);
  Image saved = savedCapture();
  EXPECT_EQ(saved.pixels, screenPart(host->readScreen(), 8, 16, 40, 40).pixels)
      << "the camera alone draws this screen";
  // A target left on the camera would send later frames into that texture instead of the screen.
  EXPECT_EQ(camera->targetTexture, nullptr) << "back on the screen";
}

}  // namespace
}  // namespace zindelo
