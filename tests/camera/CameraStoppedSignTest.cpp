#include "camera/CameraStoppedSign.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "camera/WebCameraController.h"
#include "flow/FlowTestScene.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/devicecam/CameraFeed.h"
#include "platform/devicecam/TestCameraService.h"
#include "platform/ui/UiRect.h"

namespace zindelo {
namespace {

using TAMSO::PAGEMODE;

// The flow scene with the sign over its live view, in the preview.
class CameraStoppedSignTest : public testutil::FlowSceneTest {
 protected:
  void SetUp() override {
    FlowSceneTest::SetUp();
    SceneObject& holder = engine().scene().createObject("StoppedSign", &object("Canvas"));
    holder.addComponent<UiRect>();
    engine().scene().createObject("Sign", &holder).addComponent<UiRect>();
    stoppedSign = holder.addComponent<CameraStoppedSign>();
    const Json fields = {{"webCamera", "WebCamera#WebCameraController"},
                         {"sign", "Canvas/StoppedSign/Sign"}};
    for (const auto& [name, path] : fields.items()) {
      Registry::instance()
          .typeOf(*stoppedSign)
          ->field(name)
          ->read(*stoppedSign, path,
                 {[this](std::string_view p) { return engine().scene().find(std::string(p)); }});
    }
    frames(1);
    enterPreview();
    cameras = static_cast<TestCameraService*>(engine().deviceCamera());
  }
  // Frames until `seconds` of frame time have passed.
  void runFor(double seconds) {
    const double end = engine().time().time + seconds;
    while (engine().time().time + 1e-9 < end) frames(1);
  }

  CameraStoppedSign* stoppedSign = nullptr;
  TestCameraService* cameras = nullptr;
};

TEST_F(CameraStoppedSignTest, ShowsWhileTheCameraIsStoppedAndTheShutterRefusesMeanwhile) {
  EXPECT_FALSE(stoppedSign->shown()) << "a live camera shows no sign";
  const std::shared_ptr<CameraFeed> feed =
      component<WebCameraController>("WebCamera").cameraTexture;
  ASSERT_NE(feed, nullptr);

  cameras->setDevices({});  // unplugged
  frames(2);
  EXPECT_TRUE(feed->isInterrupted());
  EXPECT_TRUE(stoppedSign->shown());

  // The shutter, with or without a countdown, takes no photo of the stale picture.
  LogCapture log;
  app->setMainPlayBtnClicked();
  frames(4);
  settle();
  EXPECT_EQ(app->pageMode(), PAGEMODE::FLITER_PREVIEW);
  EXPECT_TRUE(log.contains("No photo is taken: the camera has stopped and is being tried again"));
  EXPECT_TRUE(stoppedSign->shown());

  // Plugged in again: the next try brings it back, the sign goes and the shutter works.
  cameras->setDevices(TestCameraService::builtInDevices());
  runFor(CameraFeed::kLongestRetrySeconds);
  EXPECT_TRUE(feed->isPlaying());
  EXPECT_FALSE(stoppedSign->shown());
  takePhoto();
  EXPECT_EQ(app->pageMode(), PAGEMODE::DECORATE_MENU);
}

}  // namespace
}  // namespace zindelo
