/*
 * Runs the desktop gallery's OpenCamera from the bridge call to the reply and the saved PNG, with
 * a test camera standing in for a real one. Each test calls open() first, which builds a new
 * engine with its cameras and data folder, then openCamera(), which makes the call and runs frames
 * until the probe holds a reply. A reply carries a method name and one argument: the file's path
 * on success, a message on failure. The tests then read the file back, or check that a failure
 * left nothing on disk.
 */
#include "platform/host/DeviceStillCamera.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "platform/core/Scene.h"
#include "platform/devicecam/TestCameraService.h"
#include "platform/devicecam/TestPattern.h"
#include "platform/host/DesktopNative.h"
#include "platform/native/GalleryReplyProbe.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/NativeClassNames.h"
#include "platform/render/PngCodec.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "support/TmpfsMount.h"

namespace zindelo {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using testutil::GalleryReplyProbe;

// The desktop gallery over the test camera, its data folder `data`; OpenCamera through the bridge.
class DeviceStillCameraTest : public ::testing::Test {
 protected:
  // Tests call this once per case: assigning `engine` drops the previous one, and `cameras` and
  // `probe` are pointed at the new engine's objects. No frame runs here, so a test can still
  // change the service before the camera is asked for.
  void open(std::vector<CameraDevice> devices, const std::filesystem::path& data) {
    engine = testutil::makeEngine();
    auto service = std::make_unique<TestCameraService>(std::move(devices));
    // Taken before the move below, which leaves `service` null.
    cameras = service.get();
    engine->attachDeviceCamera(std::move(service));
    engine->paths().setPersistentDataPath(data);
    attachDesktopNative(*engine, dir / "Pictures");
    probe = engine->scene()
                .createObject(std::string(native::kGalleryReplyObject))
                .addComponent<GalleryReplyProbe>();
  }

  // OpenCamera's reply, waited for up to ten seconds of frame time.
  std::optional<GalleryReplyProbe::Received> openCamera() {
    NativeBridge& bridge = *engine->context().service<NativeBridge>();
    auto gallery = bridge.findClass(native::kGalleryClass);
    EXPECT_TRUE(bridge.callStatic(*gallery, native::kOpenCamera));
    // The class handle can go before the answer comes: the reply reaches the probe by its object's
    // name, not through this handle.
    EXPECT_TRUE(bridge.release(*gallery));
    // Stops at the first reply, so the engine's clock afterwards shows when the answer came. 600
    // frames also leave room for the camera's own five-second timeout.
    for (int frame = 0; frame < 600 && probe->received.empty(); ++frame) engine->runFrame();
    if (probe->received.empty()) return std::nullopt;
    return probe->received.front();
  }

  // Declared before `engine`, so it is destroyed after it and the folder outlives the engine that
  // writes there.
  testutil::TempDir dir{"still"};
  std::unique_ptr<Engine> engine;
  // Not owned: it points into the current engine and is stale after the next open().
  TestCameraService* cameras = nullptr;
  GalleryReplyProbe* probe = nullptr;
};

// Whether `still` is one of the test camera's first frames, seen upright.
bool isUprightTestPicture(const Image& still, const CameraDevice& device) {
  // Which camera frame the still caught isn't known, so the first 60 are tried in turn.
  for (std::uint64_t frame = 0; frame < 60; ++frame) {
    Image delivered = TestPattern::render(
        {device.facesUser, 0, DeviceStillCamera::kFps, {still.width, still.height}}, frame);
    // Equal sizes come first, because the loops read both images at the same coordinates; once
    // `same` is false both loops end.
    bool same = delivered.pixels.size() == still.pixels.size();
    for (int y = 0; same && y < still.height; ++y) {
      for (int x = 0; same && x < still.width; ++x) {
        // A back camera's frames come turned by half a turn.
        const std::uint8_t* seen = device.facesUser
                                       ? delivered.pixel(x, y)
                                       : delivered.pixel(still.width - 1 - x, still.height - 1 - y);
        // Compares all four bytes of a pixel. For a back camera at 720 x 1280, the still's (0, 0)
        // is held against the delivered (719, 1279).
        same = std::equal(seen, seen + 4, still.pixel(x, y));
      }
    }
    if (same) return true;
  }
  return false;
}

TEST_F(DeviceStillCameraTest, OpenCameraAnswersWithAnUprightPngOfTheCamerasPicture) {
  const CameraDevice devices[] = {{TestCameraService::kFrontName, true},
                                  {TestCameraService::kBackName, false}};
  // One device at a time, so OpenCamera has no other camera to pick.
  for (const CameraDevice& device : devices) {
    open({device}, dir / "data");
    auto reply = openCamera();
    ASSERT_TRUE(reply) << device.name;
    ASSERT_EQ(reply->method, "OnPickComplete") << device.name << ": " << reply->argument;
    const std::filesystem::path file = reply->argument;
    EXPECT_EQ(file.parent_path(), dir / "data" / kCameraFolder);
    EXPECT_THAT(file.filename().string(), MatchesRegex("Zindlo_[0-9]{14}(_2)?\\.png"))
        << "the second device's still may come in the same second";
    auto still = PngCodec::decodeFile(file);
    ASSERT_TRUE(still) << still.error();
    EXPECT_EQ(still->width, 720) << "the test sensor's portrait, never scaled up";
    EXPECT_EQ(still->height, 1280);
    EXPECT_TRUE(isUprightTestPicture(*still, device)) << device.name;
    // Upright, the test picture has its white square in the top-left corner.
    const std::uint8_t* topLeft = still->pixel(still->width / 20, still->height * 19 / 20);
    // Rows count from the bottom, so row 1280 * 19 / 20 = 1216 lies near the top. A mirrored
    // picture would have its white square here, at x = 684.
    const std::uint8_t* topRight = still->pixel(still->width * 19 / 20, still->height * 19 / 20);
    EXPECT_EQ(topLeft[0] + topLeft[1] + topLeft[2], 3 * 255) << device.name;
    EXPECT_LT(topRight[0] + topRight[1] + topRight[2], 3 * 255) << device.name;
  }
}

// The feed's 480 x 640 differs from the 720 x 1280 a still has when nothing is playing, so the
// size shows which feed the picture came from.
TEST_F(DeviceStillCameraTest, AFeedOfTheCameraPlayingAlreadyGivesTheStill) {
  open(TestCameraService::builtInDevices(), dir / "data");
  auto shown = cameras->createFeed("", 480, 640, 15);
  shown->play();
  engine->runFrame();
  auto reply = openCamera();
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->method, "OnPickComplete") << reply->argument;
  auto still = PngCodec::decodeFile(reply->argument);
  ASSERT_TRUE(still);
  EXPECT_EQ(still->width, 480);
  EXPECT_EQ(still->height, 640);
  EXPECT_TRUE(shown->isPlaying());
}

TEST_F(DeviceStillCameraTest, ACameraThatGivesNoPictureAnswersAFailureInAFewSeconds) {
  struct Case {
    const char* label;
    std::vector<CameraDevice> devices;
    bool grants;
  };
  const Case cases[] = {{"no camera at all", {}, true},
                        {"camera access refused", TestCameraService::builtInDevices(), false}};
  for (const Case& c : cases) {
    open(c.devices, dir / "data");
    cameras->setGrantsAuthorization(c.grants);
    const double asked = engine->time().time;
    auto reply = openCamera();
    ASSERT_TRUE(reply) << c.label;
    EXPECT_EQ(reply->method, "OnFailure") << c.label;
    EXPECT_THAT(reply->argument, HasSubstr("no picture within 5 seconds")) << c.label;
    // Frame time, not wall time: at 60 frames a second the tolerance is six frames.
    EXPECT_NEAR(engine->time().time - asked, DeviceStillCamera::kTimeoutSeconds, 0.1) << c.label;
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / kCameraFolder)) << c.label;
  }
}

TEST_F(DeviceStillCameraTest, AWriteThatFailsAnswersAFailureAndLeavesNoFile) {
  struct Case {
    const char* label;
    const char* options;
    bool readOnly;
  };
  const Case cases[] = {{"a full disk", "size=4k", false}, {"a read-only disk", "size=1m", true}};
  for (const Case& c : cases) {
    testutil::TmpfsMount disk(c.options);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    // Made while the disk is still writable; the listing at the end would also throw if the folder
    // were missing.
    std::filesystem::create_directories(disk.path() / kCameraFolder);
    if (c.readOnly) ASSERT_TRUE(disk.remountReadOnly()) << c.label;
    open(TestCameraService::builtInDevices(), disk.path());
    auto reply = openCamera();
    ASSERT_TRUE(reply) << c.label;
    EXPECT_EQ(reply->method, "OnFailure") << c.label;
    EXPECT_THAT(reply->argument, HasSubstr("the camera picture was not saved")) << c.label;
    // Parentheses matter: they build a vector of the folder's entries, where braces would hold the
    // two iterators themselves. An empty list rules out a partly written file too.
    EXPECT_THAT(std::vector(std::filesystem::directory_iterator(disk.path() / kCameraFolder),
                            std::filesystem::directory_iterator()),
                IsEmpty())
        << c.label;
  }
}

}  // namespace
}  // namespace zindelo
