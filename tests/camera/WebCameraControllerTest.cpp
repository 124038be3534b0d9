/*
 * Tests which camera WebCameraController opens, what it asks of it, and how it behaves when
 * switched, frozen, stopped, refused, unplugged or left without a camera. Each case builds its own
 * engine through startScene, which attaches a test camera service, loads a two-object scene and
 * runs the first frame. The tests then call the controller's operations by their registered names,
 * run a few frames for the effects to arrive, and compare the controller's flag and mode, the feed
 * itself and, where it matters, the log or the mode last told to the page-mode controller.
 */
#include "camera/WebCameraController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flow/AppManager.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/devicecam/TestCameraService.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

using TAMSO::CameraMode;

// The flag says whether the device faces front; the tests rely on it, and the names only identify
// what was opened.
const CameraDevice kFront{"Front", true}, kBack{"Back", false};
const CameraDevice kFront1{"Front 1", true}, kFront2{"Front 2", true};
const CameraDevice kBack1{"Back 1", false}, kBack2{"Back 2", false};

// A scene with the camera and, after it, the page-mode controller, so the controller starts
// after the camera has opened, as start hooks run in scene order.
struct CameraScene {
  // Owns the service and the component that the two pointers below refer to, so those are valid
  // only as long as the engine is.
  std::unique_ptr<Engine> engine;
  TestCameraService* cameras = nullptr;
  WebCameraController* camera = nullptr;

  void runFrames(int count) {
    for (int i = 0; i < count; ++i) engine->runFrame();
  }
  // Goes through the registry with no arguments, as a binding would, so the registered operation
  // names are tested as well.
  void invoke(const std::string& operation) {
    Registry::instance().typeOf(*camera)->invoke(*camera, operation, Json::array(), ReadContext{});
  }
  // What the page-mode controller was last told, as the inspector shows it.
  std::string told() const {
    return Registry::instance()
        .typeOf(*camera)
        ->field("m_toldCameraMode")
        ->write(*camera)
        .get<std::string>();
  }
  // "(none)" means there is no feed at all; a feed that found no device gives an empty name
  // instead, as the "none" case below expects.
  std::string openedDevice() const {
    return camera->cameraTexture ? camera->cameraTexture->deviceName() : "(none)";
  }
  // The feed's own state, apart from the controller's isPlay(): after StopWork the two differ.
  bool feedPlaying() const { return camera->cameraTexture && camera->cameraTexture->isPlaying(); }
};

// Runs the first frame, in which the camera starts.
CameraScene startScene(std::unique_ptr<TestCameraService> cameras,
                       RuntimePlatform platform = RuntimePlatform::LinuxDesktop) {
  EngineSettings settings = testutil::fixtureSettings();
  settings.platform = platform;
  CameraScene scene{std::make_unique<Engine>(std::make_unique<SimulatedClock>(60.0), settings)};
  // Taken before the move below empties `cameras`. A null service is not attached, which gives the
  // run without a camera service.
  scene.cameras = cameras.get();
  // Attached before the scene runs, since the camera looks for the service when it starts.
  if (cameras) scene.engine->attachDeviceCamera(std::move(cameras));
  scene.engine->scenes().addBuiltIn("camera", [](Scene& built) {
    built.createObject("WebCamera").addComponent<WebCameraController>();
    built.createObject("AppManager").addComponent<AppManager>();
  });
  scene.engine->scenes().load("camera");
  scene.runFrames(1);
  // Looked up only after the first frame, when the scene is loaded and the camera has started.
  scene.camera = scene.engine->scene().findComponent<WebCameraController>();
  return scene;
}

CameraScene startScene(std::vector<CameraDevice> devices) {
  return startScene(std::make_unique<TestCameraService>(std::move(devices)));
}

struct Opened {
  std::string device;  // as the feed names it; the default device is resolved
  CameraMode mode;
  bool playing;
  const char* told;
};

TEST(WebCameraControllerTest, ChoosesByFacingAndThePlanesFollowTheCameraThatOpened) {
  struct Case {
    const char* label;
    std::vector<CameraDevice> devices;
    Opened afterStart, afterOneSwitch, afterTwoSwitches;
  };
  // The devices are picked by facing, not by place in the list: "both" lists the back camera first
  // and still opens the front one. Of several with the same facing the last is expected, hence
  // "Front 2" and "Back 2". After the start, the controller has been told BACK if only a back
  // camera could open, and otherwise still holds DEFAULT, even with a front camera playing.
  const std::vector<Case> cases{
      {"none",
       {},
       {"", CameraMode::DEFAULT, false, "DEFAULT"},
       {"", CameraMode::BACK, false, "BACK"},
       {"", CameraMode::FRONT, false, "FRONT"}},
      {"front only",
       {kFront},
       {"Front", CameraMode::FRONT, true, "DEFAULT"},
       {"Front", CameraMode::FRONT, true, "FRONT"},
       {"Front", CameraMode::FRONT, true, "FRONT"}},
      {"back only",
       {kBack},
       {"Back", CameraMode::BACK, true, "BACK"},
       {"Back", CameraMode::BACK, true, "BACK"},
       {"Back", CameraMode::BACK, true, "BACK"}},
      {"both",
       {kBack, kFront},
       {"Front", CameraMode::FRONT, true, "DEFAULT"},
       {"Back", CameraMode::BACK, true, "BACK"},
       {"Front", CameraMode::FRONT, true, "FRONT"}},
      {"several of each",
       {kFront1, kBack1, kFront2, kBack2},
       {"Front 2", CameraMode::FRONT, true, "DEFAULT"},
       {"Back 2", CameraMode::BACK, true, "BACK"},
       {"Front 2", CameraMode::FRONT, true, "FRONT"}},
  };
  for (const Case& c : cases) {
    // A new engine for each case, so no case sees the feeds or modes of another.
    CameraScene scene = startScene(c.devices);
    auto expect = [&](const Opened& opened, const char* step) {
      EXPECT_EQ(scene.openedDevice(), opened.device) << c.label << ", " << step;
      EXPECT_EQ(scene.camera->cameramode(), opened.mode) << c.label << ", " << step;
      EXPECT_EQ(scene.camera->isPlay(), opened.playing) << c.label << ", " << step;
      EXPECT_EQ(scene.feedPlaying(), opened.playing) << c.label << ", " << step;
      EXPECT_EQ(scene.told(), opened.told) << c.label << ", " << step;
    };
    expect(c.afterStart, "after start");

    // Pointers into the case, so that comparing addresses below tells which of the two switches is
    // being checked.
    for (const Opened* opened : {&c.afterOneSwitch, &c.afterTwoSwitches}) {
      // Holding the old feed keeps it alive, so the later inequality cannot be upset by a new feed
      // at the same address. It is set even without devices, which the isPlaying() check below
      // needs.
      auto previous = scene.camera->cameraTexture;
      // A switch asks for the opposite of the current mode, and for BACK from DEFAULT. With a
      // front camera only, FRONT asks for BACK, the controller hears BACK at once, and two frames
      // later the front camera has opened again and both are back to FRONT; the second switch
      // therefore asks for BACK once more.
      CameraMode requested =
          scene.camera->cameramode() == CameraMode::BACK ? CameraMode::FRONT : CameraMode::BACK;
      scene.invoke("ChangeDeviceCameraMode");
      // At once: the old feed stops and the controller hears the mode asked for.
      EXPECT_FALSE(scene.camera->isPlay()) << c.label;
      EXPECT_FALSE(previous->isPlaying()) << c.label;
      EXPECT_EQ(scene.camera->cameramode(), requested) << c.label;
      EXPECT_EQ(scene.told(), requested == CameraMode::BACK ? "BACK" : "FRONT") << c.label;

      // The checks above see only what the operation does by itself; opening the next camera takes
      // these frames.
      scene.runFrames(2);
      EXPECT_NE(scene.camera->cameraTexture, previous) << c.label << ": a switch opens anew";
      expect(*opened, opened == &c.afterOneSwitch ? "after one switch" : "after two switches");
    }
  }
}

// The desktop asks for the device's own shape, a phone for the portrait crop, and a size the user
// chose wins on both. The test camera's own picture is 720 x 1280.
TEST(WebCameraControllerTest, AsksForTheDevicesOwnShapeOnTheDesktopAndThePortraitCropOnAPhone) {
  struct Case {
    const char* label;
    RuntimePlatform platform;
    std::optional<glm::ivec2> chosen;
    bool ownShape;
    glm::ivec2 requested, picture;
  };
  // `requested` is what the feed is asked for, `picture` what it delivers. With its own shape the
  // request's 1920 x 1080 does not cut the picture, which stays 720 x 1280. At 3 : 4 the crop of
  // 720 x 1280 is 720 x 960, scaled down to 480 x 640 or 360 x 480. At 16 : 9 it is 720 x 405.
  const std::vector<Case> cases{
      {"desktop", RuntimePlatform::LinuxDesktop, std::nullopt, true, {1920, 1080}, {720, 1280}},
      {"phone", RuntimePlatform::Android, std::nullopt, false, {480, 640}, {480, 640}},
      // A crop of the test camera's width at 16 : 9 is smaller than asked: it is not scaled up.
      {"desktop, chosen",
       RuntimePlatform::LinuxDesktop,
       glm::ivec2(1280, 720),
       false,
       {1280, 720},
       {720, 405}},
      {"phone, chosen",
       RuntimePlatform::Android,
       glm::ivec2(360, 480),
       false,
       {360, 480},
       {360, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto cameras = std::make_unique<TestCameraService>(std::vector<CameraDevice>{kFront, kBack});
    // Chosen before startScene, which already opens the camera.
    cameras->chooseFeedSize(c.chosen);
    CameraScene scene = startScene(std::move(cameras), c.platform);
    scene.runFrames(2);
    const FeedRequest& request = scene.camera->cameraTexture->request();
    EXPECT_EQ(request.ownShape, c.ownShape);
    EXPECT_EQ(glm::ivec2(request.width, request.height), c.requested);
    EXPECT_EQ(request.fps, 15);
    EXPECT_EQ(scene.camera->cameraTexture->size(), c.picture);

    // A switch asks the back camera for the same.
    scene.invoke("ChangeDeviceCameraMode");
    scene.runFrames(3);
    EXPECT_EQ(scene.openedDevice(), "Back");
    // Read from cameraTexture again rather than through `request`, since the switch has put a new
    // feed there.
    EXPECT_EQ(scene.camera->cameraTexture->request().ownShape, c.ownShape);
    EXPECT_EQ(scene.camera->cameraTexture->size(), c.picture);
  }
}

TEST(WebCameraControllerTest, RefusedAuthorisationOnASwitchOpensNothingUntilGranted) {
  CameraScene scene = startScene({kFront, kBack});
  // Kept to show that a refused switch leaves this very feed in place, though stopped.
  auto frontFeed = scene.camera->cameraTexture;
  scene.cameras->setGrantsAuthorization(false);
  LogCapture log;
  scene.invoke("ChangeDeviceCameraMode");
  scene.runFrames(3);
  EXPECT_EQ(scene.camera->cameraTexture, frontFeed);
  EXPECT_FALSE(frontFeed->isPlaying());
  EXPECT_FALSE(scene.camera->isPlay());
  // The mode moves to the one asked for even though nothing opened.
  EXPECT_EQ(scene.camera->cameramode(), CameraMode::BACK);
  EXPECT_TRUE(log.lines().empty()) << "a refusal is not reported";

  scene.cameras->setGrantsAuthorization(true);
  // The refused switch left the mode at BACK, so this one asks for FRONT: the front camera opens
  // here, not the back one that was refused.
  scene.invoke("ChangeDeviceCameraMode");
  scene.runFrames(2);
  EXPECT_EQ(scene.openedDevice(), "Front");
  EXPECT_TRUE(scene.camera->isPlay());
  EXPECT_EQ(scene.camera->cameramode(), CameraMode::FRONT);
}

TEST(WebCameraControllerTest, FreezeResumeAndStopWorkOnTheSameFeed) {
  struct Case {
    std::vector<std::string> operations;
    bool isPlay, playing;
  };
  // `isPlay` is the controller's flag, `playing` the feed's state. A freeze clears both and a
  // second freeze does not undo it. StopWork stops the feed but leaves the flag as it was, true or
  // false, and a freeze after it does not clear the flag. setCameraActive brings both back from
  // either state.
  const std::vector<Case> cases{
      {{"setCameraFreeze"}, false, false},
      {{"setCameraFreeze", "setCameraFreeze"}, false, false},
      {{"setCameraFreeze", "setCameraActive"}, true, true},
      {{"setCameraActive"}, true, true},
      {{"StopWork"}, true, false},
      {{"StopWork", "setCameraFreeze"}, true, false},
      {{"StopWork", "setCameraActive"}, true, true},
      {{"setCameraFreeze", "StopWork"}, false, false},
  };
  for (const Case& c : cases) {
    CameraScene scene = startScene({kFront, kBack});
    auto feed = scene.camera->cameraTexture;
    std::string label;
    for (const std::string& operation : c.operations) {
      scene.invoke(operation);
      scene.runFrames(1);
      label += operation + " ";
    }
    EXPECT_EQ(scene.camera->isPlay(), c.isPlay) << label;
    EXPECT_EQ(feed->isPlaying(), c.playing) << label;
    // Resuming must restart the same feed; only a switch opens a new one.
    EXPECT_EQ(scene.camera->cameraTexture, feed) << label << ": no new feed";
    EXPECT_EQ(scene.camera->cameramode(), CameraMode::FRONT) << label;
  }
}

TEST(WebCameraControllerTest, AFeedWhoseDeviceLeavesKeepsItsPictureAndASwitchFindsItAgain) {
  CameraScene scene = startScene({kFront, kBack});
  scene.runFrames(10);
  auto feed = scene.camera->cameraTexture;
  // There has to be a picture before the device leaves, or the comparison below would prove
  // nothing.
  ASSERT_GT(feed->frameCount(), 0u);
  Image before = feed->lastFrame();

  LogCapture log;
  scene.cameras->setDevices({kBack});
  scene.runFrames(30);
  // Compares the whole list: thirty frames without the device must give this one warning and no
  // repeats.
  EXPECT_EQ(log.texts(LogLevel::Warning),
            std::vector<std::string>{"Camera 'Front' stopped: the device went away"});
  EXPECT_EQ(scene.camera->cameraTexture, feed);
  EXPECT_EQ(feed->lastFrame().pixels, before.pixels) << "the planes keep the last picture";

  scene.invoke("ChangeDeviceCameraMode");
  scene.runFrames(2);
  EXPECT_EQ(scene.openedDevice(), "Back");
  EXPECT_TRUE(scene.camera->isPlay());

  // The front camera has to be back before the switch, which would otherwise find only the back
  // one to open.
  scene.cameras->setDevices({kFront, kBack});
  scene.invoke("ChangeDeviceCameraMode");
  scene.runFrames(2);
  EXPECT_EQ(scene.openedDevice(), "Front");
  EXPECT_TRUE(scene.feedPlaying());
  // Still the one warning from the unplugging, so neither switch added another.
  EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

TEST(WebCameraControllerTest, WithoutCamerasItLogsOnceAnAttemptAndGoesOn) {
  struct Case {
    const char* label;
    std::unique_ptr<TestCameraService> cameras;
    const char* logged;
  };
  // A plain array and a non-const loop, because each case owns its service through a unique_ptr:
  // it cannot be copied out of an initialiser list, and startScene takes it over.
  Case cases[] = {
      {"no camera service", nullptr,
       "WebCameraController on 'WebCamera' finds no camera service; the camera stays off"},
      {"no device", std::make_unique<TestCameraService>(std::vector<CameraDevice>{}),
       "The default camera cannot be opened: no camera is present"},
  };
  // The page-mode controller of this bare scene reports its unset panels; only the camera counts.
  auto cameraWarnings = [](const LogCapture& log) {
    std::vector<std::string> texts = log.texts(LogLevel::Warning);
    std::erase_if(texts, [](const std::string& t) { return t.starts_with("AppManager:"); });
    return texts;
  };
  for (Case& c : cases) {
    // Opened before the scene starts, as the first warning comes during startScene.
    LogCapture log;
    CameraScene scene = startScene(std::move(c.cameras));
    EXPECT_EQ(cameraWarnings(log), std::vector<std::string>{c.logged}) << c.label;
    EXPECT_FALSE(scene.camera->isPlay()) << c.label;

    scene.invoke("ChangeDeviceCameraMode");
    scene.runFrames(3);
    // Two copies of the same line: one from the start, one from the switch, and none from the
    // frames in between.
    EXPECT_EQ(cameraWarnings(log), std::vector<std::string>(2, c.logged)) << c.label;
    EXPECT_FALSE(scene.camera->isPlay()) << c.label;
    // Without anything to open the mode still follows the request, here from DEFAULT to BACK.
    EXPECT_EQ(scene.camera->cameramode(), CameraMode::BACK) << c.label;
  }
}

}  // namespace
}  // namespace zindelo
