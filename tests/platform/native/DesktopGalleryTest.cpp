/*
 * Drives the gallery through the native bridge as the app does: a class is found by name, its
 * static methods are called with loosely typed arguments, and success or an error text comes back.
 * The fixture keeps the Pictures folder, the index file and the picker outside the bridge, so a
 * test can replace the bridge and find the same files again. Album paths and scans answer at once,
 * while browse and camera failures wait in the bridge until deliverReplies hands them to an object
 * in a scene.
 */
#include "platform/native/DesktopGallery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/FixedWallClock.h"
#include "platform/core/Scene.h"
#include "platform/io/FileSystem.h"
#include "platform/native/DesktopNativeBridge.h"
#include "platform/native/GalleryReplyProbe.h"
#include "platform/native/NativeClassNames.h"
#include "platform/native/NativeRef.h"
#include "platform/native/PlayerClass.h"
#include "platform/render/PngCodec.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testutil::GalleryReplyProbe;

// Gives the encoded file as a string because the tests write it and cut it with substr. The
// encoder's result is used unchecked, so pass only sizes that encode.
std::string pngBytes(int width, int height) {
  auto png = PngCodec::encode(Image::blank(width, height, 3));
  return {png->begin(), png->end()};
}

// The gallery in a temporary Pictures folder and data folder, reached through the bridge.
class DesktopGalleryTest : public ::testing::Test {
 protected:
  // The set-up sits in open() because a fatal gtest assertion returns from its function, which a
  // constructor does not allow.
  DesktopGalleryTest() { open(); }

  // May be called again within a test: a new bridge and gallery replace the old ones, while the
  // folder, the index file and the picker stay. That is how a later run of the app is played.
  void open() {
    bridge = std::make_unique<DesktopNativeBridge>();
    bridge->registerClass(native::kPlayerClass, std::make_unique<PlayerClass>());
    bridge->registerClass(
        native::kGalleryClass,
        std::make_unique<DesktopGallery>(
            DesktopGallery::Settings{pictures(), dir / "data" / MediaIndex::kFileName,
                                     dir / "data" / "Camera", "Bridge"},
            DesktopGallery::Devices{picker, nullptr, nullptr,
                                    std::make_unique<FixedWallClock>(LocalDateTime{})}));
    ASSERT_TRUE(FileSystem::createDirectories(dir / "data"));
    gallery = *bridge->findClass(native::kGalleryClass);
  }

  std::filesystem::path pictures() const { return dir / "Pictures"; }

  Result<NativeValue> getFilePath(const std::string& album) {
    return bridge->callStatic(gallery, native::kGetFilePath, {album});
  }

  // The activity comes from the player class's static field, as the scan call wants it first. Both
  // handles are held by NativeRef, so they are released on return whether the scan succeeds or
  // fails; the liveHandles checks rest on that.
  Result<NativeValue> scan(const std::filesystem::path& file) {
    auto player = bridge->findClass(native::kPlayerClass);
    NativeRef playerRef(*bridge, *player);
    NativeRef activity(*bridge, *bridge->getStatic(*player, native::kCurrentActivity));
    return bridge->callStatic(gallery, native::kMediaScanFile, {activity.get(), file.string()});
  }

  // Opens the index file a second time instead of asking the gallery, so it shows what has reached
  // the disk.
  std::vector<MediaEntry> indexed() const {
    auto index = MediaIndex::open(dir / "data" / MediaIndex::kFileName);
    return *index->list();
  }

  testutil::TempDir dir{"gallery"};
  // Declared before the bridge and so destroyed after it: the gallery that the bridge owns works
  // on this same picker.
  GalleryPicker picker;
  std::unique_ptr<DesktopNativeBridge> bridge;
  NativeObject gallery;
};

TEST_F(DesktopGalleryTest, GetFilePathMakesTheAlbumInsideThePicturesFolder) {
  auto folder = getFilePath("Zindelo");
  ASSERT_TRUE(folder) << folder.error();
  EXPECT_EQ(std::get<std::string>(*folder), (pictures() / "Zindelo").string());
  EXPECT_TRUE(std::filesystem::is_directory(pictures() / "Zindelo"));
  EXPECT_TRUE(getFilePath("Zindelo")) << "an album that is there already";
}

TEST_F(DesktopGalleryTest, GetFilePathRefusesNamesThatLeaveThePicturesFolder) {
  // The last name is built with its length, 8, because a plain literal would end at the null and
  // become the acceptable name "Nul".
  const std::string names[] = {
      "", ".", "..", "../Elsewhere", "/tmp/Abs", "Two/Levels", std::string("Nul\0Name", 8)};
  for (const std::string& name : names) {
    auto folder = getFilePath(name);
    EXPECT_FALSE(folder) << name;
    EXPECT_THAT(folder.error(), HasSubstr("not an album name")) << name;
  }
  // "../Elsewhere" taken from the Pictures folder would land here, so its absence shows that the
  // name is refused before a folder is made.
  EXPECT_FALSE(std::filesystem::exists(dir / "Elsewhere"));
  // An argument of the wrong type comes back as an error too.
  EXPECT_FALSE(bridge->callStatic(gallery, native::kGetFilePath, {std::int32_t{3}}));
}

// An album folder that is a link out of the Pictures folder is not written through; a link to
// another album in it, or a Pictures folder that is itself a link, is.
TEST_F(DesktopGalleryTest, GetFilePathRefusesAnAlbumThatLinksOutOfThePicturesFolder) {
  ASSERT_TRUE(FileSystem::createDirectories(pictures() / "Other"));
  ASSERT_TRUE(FileSystem::createDirectories(dir / "Elsewhere"));
  std::filesystem::create_directory_symlink(dir / "Elsewhere", pictures() / "Out");
  std::filesystem::create_directory_symlink(pictures() / "Other", pictures() / "Beside");
  auto out = getFilePath("Out");
  ASSERT_FALSE(out);
  EXPECT_EQ(out.error(), std::string(native::kGetFilePath) + ": '" + (pictures() / "Out").string() +
                             "' leads out of " + pictures().string());
  EXPECT_TRUE(getFilePath("Beside"));

  // This gallery is called directly, without being registered. Its root is a link to the real
  // Pictures folder, so a resolved album path does not begin with the root as written; both sides
  // have to be resolved before they are compared.
  const std::filesystem::path linked = dir / "Linked Pictures";
  std::filesystem::create_directory_symlink(pictures(), linked);
  DesktopGallery direct(
      {linked, dir / "data" / MediaIndex::kFileName, dir / "data" / "Camera", "Bridge"},
      DesktopGallery::Devices{picker, nullptr, nullptr,
                              std::make_unique<FixedWallClock>(LocalDateTime{})});
  auto through = direct.callStatic(*bridge, native::kGetFilePath, {std::string("Zindelo")});
  EXPECT_TRUE(through) << through.error();
}

TEST_F(DesktopGalleryTest, MediaScanFileRecordsARealPngAndTheIndexSurvivesReopening) {
  auto album = std::get<std::string>(*getFilePath("Zindelo"));
  const std::string bytes = pngBytes(12, 7);
  auto file = dir.write(std::filesystem::path(album) / "Zindlo_20240305140709.png", bytes);
  auto older = dir.write(std::filesystem::path(album) / "older.png", pngBytes(2, 2));
  // The older picture is scanned first, so the other one must head the list.
  ASSERT_TRUE(scan(older));
  auto scanned = scan(file);
  ASSERT_TRUE(scanned) << scanned.error();
  EXPECT_EQ(bridge->liveHandles(), 1u) << "only the gallery class";

  open();  // a later run of the app
  auto entries = indexed();
  ASSERT_EQ(entries.size(), 2u);
  const MediaEntry& newest = entries.front();
  EXPECT_EQ(newest.path, file.string());
  EXPECT_EQ(newest.album, "Zindelo");
  EXPECT_EQ(newest.bytes, static_cast<std::int64_t>(bytes.size()));
  EXPECT_EQ(newest.width, 12);
  EXPECT_EQ(newest.height, 7);
  EXPECT_GT(newest.time, 1'700'000'000);
  EXPECT_EQ(entries.back().path, older.string());

  // Neither file has changed, so the new order comes from the scan alone: the repeated path moves
  // to the front and keeps a single row.
  ASSERT_TRUE(scan(older)) << "scanned again";
  entries = indexed();
  ASSERT_EQ(entries.size(), 2u) << "a path is indexed once";
  EXPECT_EQ(entries.front().path, older.string());
}

TEST_F(DesktopGalleryTest, MediaScanFileRefusesAnythingButAnImageInAnAlbum) {
  auto album = std::filesystem::path(std::get<std::string>(*getFilePath("Zindelo")));
  struct Case {
    const char* label;
    std::filesystem::path file;
    const char* reason;
  };
  // The reason is a substring of the error, so the empty one for the folder accepts any error
  // text. That case uses a comma expression to make the folder before naming it. The cut PNG keeps
  // 20 bytes: the 8 of the signature and 12 of the 25 that the header chunk takes, so the chunk
  // starts but is not complete.
  const Case cases[] = {
      {"a text file", dir.write(album / "notes.png", "just some words"), "not a PNG or JPEG"},
      {"a cut-short PNG", dir.write(album / "cut.png", pngBytes(4, 4).substr(0, 20)),
       "no header chunk"},
      {"a missing file", album / "missing.png", "cannot find"},
      {"a folder", (std::filesystem::create_directories(album / "sub.png"), album / "sub.png"), ""},
      {"a file outside the albums", dir.write("loose.png", pngBytes(2, 2)), "not in an album"},
      {"a file in the Pictures folder itself", dir.write("Pictures/top.png", pngBytes(2, 2)),
       "not in an album"},
      {"a file deeper in an album", dir.write(album / "deep/x.png", pngBytes(2, 2)),
       "not in an album"},
  };
  for (const Case& c : cases) {
    auto scanned = scan(c.file);
    EXPECT_FALSE(scanned) << c.label;
    EXPECT_THAT(scanned.error(), HasSubstr(c.reason)) << c.label;
  }
  // Checked after all the cases, so a single refused file that still got a row would show here.
  EXPECT_TRUE(indexed().empty());
  EXPECT_EQ(bridge->liveHandles(), 1u) << "handles released on the failing paths too";
  EXPECT_FALSE(bridge->callStatic(gallery, native::kMediaScanFile, {std::string("/x.png")}))
      << "no activity";
}

TEST_F(DesktopGalleryTest, BrowseWaitsForThePickerAndOpenCameraAnswersThatItHasNoPicture) {
  ASSERT_TRUE(bridge->callStatic(gallery, native::kBrowse,
                                 {std::string("Select"), std::string(""), std::int32_t{1024}}));
  EXPECT_TRUE(picker.isOpen());
  // A second browse while the picker is open is accepted as a call, yet it fails by reply: this is
  // the kCancelled that the probe receives below.
  ASSERT_TRUE(bridge->callStatic(gallery, native::kBrowse,
                                 {std::string("Again"), std::string(""), std::int32_t{1024}}));
  ASSERT_TRUE(bridge->callStatic(gallery, native::kOpenCamera));
  // A browse with too few arguments fails at the call itself and leaves no reply.
  EXPECT_FALSE(bridge->callStatic(gallery, native::kBrowse, {std::string("Select")}));

  // The picker hands the reply for a chosen file to its caller instead of queueing it in the
  // bridge, which is why the probe never sees OnPickComplete.
  auto picked = picker.answer("/home/u/Pictures/a.png");
  ASSERT_TRUE(picked);
  EXPECT_EQ(*picked, (NativeReply{"Bridge", "OnPickComplete", "/home/u/Pictures/a.png"}));
  EXPECT_FALSE(picker.answer(std::nullopt)) << "the picker is closed";

  auto engine = testutil::makeEngine();
  // Replies find their target by object name, so this must be the name given in the gallery's
  // settings.
  auto* probe = engine->scene().createObject("Bridge").addComponent<GalleryReplyProbe>();
  bridge->deliverReplies(engine->scene());
  using Received = GalleryReplyProbe::Received;
  // Both failures arrive in the order of the calls, and only once deliverReplies runs; the true
  // says that they came on the main thread.
  EXPECT_THAT(probe->received, ElementsAre(Received{"OnFailure", GalleryPicker::kCancelled, true},
                                           Received{"OnFailure", DesktopGallery::kNoCamera, true}));
}

}  // namespace
}  // namespace zindelo
