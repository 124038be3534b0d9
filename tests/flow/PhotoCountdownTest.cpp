/*
 * Tests a photo button that either takes the photo at once or counts 3, 2, 1 first, one second a
 * digit. The fixture builds the digit label and the countdown component in the flow scene, opens
 * the preview with a tap, and counts finished captures through a static event. Each test then
 * presses, steps frames to chosen times after that press, and compares the digit shown, the page
 * mode and the number of captures. The count is switched on by kiosk mode in one test and by the
 * component's own field in two others.
 */
#include "flow/PhotoCountdown.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "camera/WebCameraController.h"
#include "flow/FlowTestScene.h"
#include "output/PhotoController.h"
#include "output/PhotoSize.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/devicecam/CameraFeed.h"
#include "platform/native/ApplicationService.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRect.h"

namespace zindelo {
namespace {

using TAMSO::PAGEMODE;

// The flow scene with a countdown and its digit label; the preview is open.
class PhotoCountdownTest : public testutil::FlowSceneTest {
 protected:
  void SetUp() override {
    FlowSceneTest::SetUp();
    SceneObject& canvas = object("Canvas");
    SceneObject& digit = engine().scene().createObject("Digit", &canvas);
    digit.addComponent<UiRect>();
    label = digit.addComponent<UiLabel>();
    countdown = object("AppManager").addComponent<PhotoCountdown>();
    // The reader resolves the path in the JSON through the lambda, so the digit object and its
    // label have to exist before this call.
    Registry::instance()
        .typeOf(*countdown)
        ->field("digitLabel")
        ->read(*countdown, Json("Canvas/Digit#UiLabel"), {[this](std::string_view path) {
          return engine().scene().find(std::string(path));
        }});
    PhotoController::ScreenCaptureFinished.add(countdown,
                                               [this](std::shared_ptr<Texture>) { ++captures; });
    frames(1);
    tap(at(0.25f, 0.75f));
    settle();
    // A fatal failure here keeps the test body from running, so each test can rely on starting in
    // the preview.
    ASSERT_EQ(app->pageMode(), PAGEMODE::FLITER_PREVIEW);
  }
  // Runs frames until `seconds` of frame time have passed since the press.
  void runUntil(double seconds) {
    while (engine().time().time - pressedAt + 1e-9 < seconds) frames(1);
  }
  void press() {
    pressedAt = engine().time().time;
    countdown->PhotoBtnClicked();
  }
  // An inactive label reads as empty, whatever text it still holds.
  std::string shown() const {
    return label->sceneObject().activeSelf() ? label->text() : std::string();
  }

  UiLabel* label = nullptr;
  PhotoCountdown* countdown = nullptr;
  double pressedAt = 0;
  int captures = 0;
};

TEST_F(PhotoCountdownTest, OnItCountsThreeTwoOneOneASecondThenTakesThePhotoOnce) {
  if (!engine().renderer()) GTEST_SKIP() << "no GL context";
  engine().context().service<ApplicationService>()->setKiosk({.kiosk = true});
  EXPECT_EQ(shown(), "") << "the digit hides until a press";
  press();
  EXPECT_EQ(shown(), "3");
  frames(1);
  // Called directly, not through press(), so pressedAt keeps the first press; a restarted count
  // would still show "3" at 1 s.
  countdown->PhotoBtnClicked();  // a second press during the count
  // At 60 frames a second: the last frame before each whole second, and the one on it.
  const std::pair<double, const char*> digits[] = {
      {0.98, "3"}, {1, "2"}, {1.98, "2"}, {2, "1"}, {2.98, "1"}};
  for (auto [at, digit] : digits) {
    runUntil(at);
    EXPECT_EQ(shown(), digit) << "at " << at << " s";
    EXPECT_EQ(app->pageMode(), PAGEMODE::FLITER_PREVIEW) << "no photo yet at " << at << " s";
  }
  runUntil(3);
  EXPECT_EQ(shown(), "") << "the digit goes as the photo is taken";
  EXPECT_FALSE(countdown->counting());
  frames(4);
  settle();
  EXPECT_EQ(app->pageMode(), PAGEMODE::DECORATE_MENU);
  EXPECT_EQ(captures, 1);
}

TEST_F(PhotoCountdownTest, AResizeDuringTheCountTakesOnePhotoAtTheNewSize) {
  if (!engine().renderer()) GTEST_SKIP() << "no GL context";
  Registry::instance().typeOf(*countdown)->field("countdown")->read(*countdown, Json(true), {});
  press();
  runUntil(1.5);
  engine().setScreenSize({400, 300});
  runUntil(2.5);
  EXPECT_EQ(shown(), "1") << "the count goes on";
  runUntil(3);
  frames(4);
  settle();
  EXPECT_EQ(app->pageMode(), PAGEMODE::DECORATE_MENU);
  EXPECT_EQ(captures, 1);
  auto* camera = object("WebCamera").getComponent<WebCameraController>();
  EXPECT_EQ(component<PhotoController>("PhotoController").photo()->size(),
            photoSizeFor({400, 300}, camera->cameraTexture->size(), glm::ivec2(Texture::kMaxSize)));
}

TEST_F(PhotoCountdownTest, OffThePressTakesThePhotoAtOnce) {
  if (!engine().renderer()) GTEST_SKIP() << "no GL context";
  press();
  EXPECT_FALSE(countdown->counting());
  EXPECT_EQ(shown(), "");
  frames(4);
  EXPECT_EQ(captures, 1);
  EXPECT_EQ(app->pageMode(), PAGEMODE::DECORATE_MENU);
}

TEST_F(PhotoCountdownTest, LeavingThePreviewCancelsTheCount) {
  Registry::instance().typeOf(*countdown)->field("countdown")->read(*countdown, Json(true), {});
  press();
  runUntil(1.5);
  app->showMediaItem();
  frames(1);
  EXPECT_FALSE(countdown->counting());
  EXPECT_EQ(shown(), "");
  // Goes past 3 s, when an uncancelled count would have taken its photo.
  runUntil(4);
  EXPECT_EQ(app->pageMode(), PAGEMODE::FLITER_MENU);
  EXPECT_EQ(captures, 0);
}

}  // namespace
}  // namespace zindelo
