// The idle return on the main scene in kiosk mode: from wherever a visitor
// left the flow it presses its way back to the wall, cancels a share offer,
// waits for a save under way, and starts its wait over on any input.

#include "flow/IdleReturn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "decorate/StickerManager.h"
#include "flow/AppManager.h"
#include "flow/FlowTestScene.h"
#include "output/PhotoController.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/devicecam/CameraSetting.h"
#include "platform/devicecam/DeviceCameraService.h"
#include "platform/host/DesktopNative.h"
#include "platform/host/HeadlessHost.h"
#include "platform/native/TestPermissionService.h"
#include "platform/render/PngCodec.h"
#include "support/ScriptRuns.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

using TAMSO::PAGEMODE;

// Seconds without input before the presses begin. The waits in the tests are sized around it, so a
// change here means working out their numbers again.
constexpr double kIdle = 5;
const char* const kSharePanel = "Canvas/Overlay/SideDock/SharePanel";

// Each test drives a fresh host through script steps and reads the outcome from the flow's own
// state or the album folder. Script time adds up across run() calls, so the seconds a helper
// spends after its last input already count towards the idle wait.
class IdleReturnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    HostSettings settings;
    settings.engine.screenSize = {540, 960};
    settings.engine.kiosk = {.kiosk = true, .idleSeconds = kIdle};
    host = std::make_unique<HeadlessHost>(std::move(settings));
    // Taking and saving a photo needs real rendering, so these tests are skipped where there is no
    // GL.
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
    Engine& engine = host->engine();
    auto camera = CameraSetting::parse("test");
    ASSERT_TRUE(camera) << camera.error();
    // The camera, permissions, paths and desktop services are all in place before the scene loads
    // and its first frame runs.
    engine.attachDeviceCamera(camera->createService());
    engine.addService<PermissionService>(
        std::make_unique<TestPermissionService>(TestPermissionService::User::Grants));
    engine.paths().setPersistentDataPath(dir.path() / "data");
    attachDesktopNative(engine, dir.path() / "Pictures");
    engine.scenes().load("main");
    host->runFrame();
  }
  // GoogleTest calls this even when SetUp skips or fails, so the log echo comes back for later
  // tests.
  void TearDown() override { Log::setEcho(true); }

  // Wraps the bare step array in the object the script runner takes. An ASSERT in here returns
  // from run() alone, not from the calling test.
  void run(Json steps) {
    ScriptResult result = testutil::runScript(*host, Json{{"steps", std::move(steps)}});
    ASSERT_TRUE(result.ok) << result.message();
  }
  Engine& engine() { return host->engine(); }
  PAGEMODE mode() const { return AppManager::instance->pageMode(); }
  bool sharePanelShown() const { return PhotoController::instance->isSharePanelShown(); }
  // A visitor's walk: the preview, a photo through the countdown, a sticker not yet applied.
  void openPreview() { run(R"([{"tap": [135, 720]}, {"seconds": 1}])"_json); }
  // The 4 seconds after the shutter cover the countdown. The click on the sticker is the last
  // input, so the idle wait counts from there, less the two closing frames.
  void decorateWithASticker() {
    openPreview();
    run(R"([{"click": "Canvas/BottomDock/MediaPanel/Card/PhotoBtn"}, {"seconds": 4},
            {"click": "Canvas/BottomDock/DecoratePanel/Card/StickerChoice/Btn"}, {"seconds": 1},
            {"click": "Canvas/BottomDock/StickerPalette/Card/Palette/Viewport/Content/sticker_4"},
            {"frames": 2}])"_json);
  }
  // With the error code passed in, a folder that does not exist yet gives an empty list instead of
  // an exception.
  std::vector<std::filesystem::path> album() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto& entry : std::filesystem::directory_iterator(dir.path() / "Pictures/Zindelo", error))
      files.push_back(entry.path());
    return files;
  }

  // Declared before the host so that it is destroyed after it: the engine's data path and album
  // lie in this folder.
  testutil::TempDir dir{"idle-return"};
  std::unique_ptr<HeadlessHost> host;
};

TEST_F(IdleReturnTest, FromThePreviewTheWallButtonAfterTheWait) {
  openPreview();
  ASSERT_EQ(mode(), PAGEMODE::FLITER_PREVIEW);
  // openPreview() has already waited 1 s since its tap: 1 + 3.9 = 4.9 s is just short of the 5,
  // and the next 0.2 s makes 5.1.
  run(R"([{"seconds": 3.9}])"_json);
  EXPECT_EQ(mode(), PAGEMODE::FLITER_PREVIEW) << "not before the wait is up";
  run(R"([{"seconds": 0.2}])"_json);
  EXPECT_EQ(mode(), PAGEMODE::FLITER_MENU);
}

TEST_F(IdleReturnTest, InputStartsTheWaitOver) {
  openPreview();
  // By the end 8 s have passed since the tap's own step but only 4 since the move; 1.2 s more
  // makes 5.2.
  run(R"([{"seconds": 3}, {"move": [300, 500]}, {"seconds": 4}])"_json);
  EXPECT_EQ(mode(), PAGEMODE::FLITER_PREVIEW) << "4 s since the pointer moved";
  run(R"([{"seconds": 1.2}])"_json);
  EXPECT_EQ(mode(), PAGEMODE::FLITER_MENU);
}

TEST_F(IdleReturnTest, FromDecoratingWithAStickerCancelThenBackThenTheWall) {
  decorateWithASticker();
  ASSERT_EQ(mode(), PAGEMODE::DECORATE_STICKER);
  auto* stickers = engine().scene().find("StickerManager")->getComponent<StickerManager>();
  ASSERT_EQ(stickers->items().size(), 1u);
  // Just past the wait, so only the first press has happened. Each 0.7 s step below then leaves
  // room for exactly one more, which pins the order of the presses.
  run(R"([{"seconds": 5.1}])"_json);
  EXPECT_EQ(mode(), PAGEMODE::DECORATE_MENU) << "Cancel first";
  EXPECT_TRUE(stickers->items().empty()) << "the sticker went with Cancel";
  run(R"([{"seconds": 0.7}])"_json);
  EXPECT_EQ(mode(), PAGEMODE::FLITER_PREVIEW) << "then Back";
  EXPECT_FALSE(engine().scene().find("PhotoMask")->activeSelf());
  run(R"([{"seconds": 0.7}])"_json);
  EXPECT_EQ(mode(), PAGEMODE::FLITER_MENU) << "then the wall";
}

TEST_F(IdleReturnTest, FromTheSharePanelASaveJustStartedFinishesWholeFirst) {
  decorateWithASticker();
  // The save is invoked directly, not clicked, because a click would count as input and start the
  // wait over. At 4.97 s after the share click, 0.03 s of the wait is left when the save begins.
  run(R"([{"click": "Canvas/BottomDock/StickerPalette/Card/ApplyBtn"}, {"seconds": 1},
          {"click": "Canvas/TopBar/ShareBtn"}, {"seconds": 4.97},
          {"invoke": "PhotoController#PhotoController.savetogallay"}])"_json);
  ASSERT_TRUE(PhotoController::instance->isSaving()) << "the wait runs out during the save";
  run(R"([{"seconds": 0.2}])"_json);
  EXPECT_FALSE(PhotoController::instance->isSaving());
  std::vector<std::filesystem::path> saved = album();
  ASSERT_EQ(saved.size(), 1u);
  Result<Image> photo = PngCodec::decodeFile(saved[0]);
  ASSERT_TRUE(photo) << photo.error();
  // The test camera's 720 x 1280 over the 540 x 960 screen: the photo keeps the camera's pixels.
  EXPECT_EQ(glm::ivec2(photo->width, photo->height), glm::ivec2(720, 1280));
  // Three presses are due here, at a pace of under 0.7 s each, so 2.2 s covers them all.
  run(R"([{"seconds": 2.2}])"_json);
  EXPECT_FALSE(sharePanelShown());
  EXPECT_EQ(mode(), PAGEMODE::FLITER_MENU) << "the panel closed, then Back, then the wall";
  EXPECT_EQ(album(), saved) << "the saved photo stays";
  // The same file name does not prove the same content, so the photo is decoded again and compared
  // pixel by pixel.
  Result<Image> after = PngCodec::decodeFile(saved[0]);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->pixels, photo->pixels);
}

TEST_F(IdleReturnTest, AnOpenShareOfferIsCancelledFirst) {
  decorateWithASticker();
  // The 1.5 s lets the share panel slide in before its own button is clicked, and the four frames
  // give the sheet time to make its offer.
  run(R"([{"click": "Canvas/BottomDock/StickerPalette/Card/ApplyBtn"}, {"seconds": 1},
          {"click": "Canvas/TopBar/ShareBtn"}, {"seconds": 1.5},
          {"click": "Canvas/Overlay/SideDock/SharePanel/ShareBtn"}, {"frames": 4}])"_json);
  ShareSheet* sheet = engine().context().service<ShareSheet>();
  ASSERT_TRUE(sheet->offer()) << "the sheet offers the photo";
  // Cancelling the offer is the first action after the wait; closing the panel, Back and the wall
  // button follow within the next 2.2 s.
  run(R"([{"seconds": 5.1}])"_json);
  EXPECT_FALSE(sheet->offer());
  run(R"([{"seconds": 2.2}])"_json);
  EXPECT_FALSE(sharePanelShown());
  EXPECT_EQ(mode(), PAGEMODE::FLITER_MENU);
}

}  // namespace
}  // namespace zindelo
