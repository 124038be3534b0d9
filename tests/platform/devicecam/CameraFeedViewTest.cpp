/*
 * Runs a CameraFeedView for one engine frame with one camera, with several and with none, and
 * looks at the feed, the material and the turn that result. Each test makes its own engine,
 * attaches a camera service if the case has one, and only then adds the view. The feed is read
 * after runFrame, because that frame is what has to open the camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/devicecam/CameraFeedView.h"
#include "platform/devicecam/TestCameraService.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

// Gives the view a plane mesh and a renderer with a known material, so a test can tell whether
// that material was touched. The object belongs to the engine's scene, so the reference must not
// outlive the engine.
SceneObject& addView(Engine& engine) {
  auto& object = engine.scene().createObject("View");
  object.addComponent<MeshFilter>()->mesh = Mesh::plane();
  object.addComponent<MeshRenderer>()->setSharedMaterial(
      std::make_shared<Material>(nullptr, "shared"));
  object.addComponent<CameraFeedView>();
  return object;
}

TEST(CameraFeedViewTest, PlaysTheDefaultCameraOnItsOwnMaterial) {
  auto engine = testutil::makeEngine();
  engine->attachDeviceCamera(std::make_unique<TestCameraService>());
  SceneObject& view = addView(*engine);
  // Kept from before the frame: afterwards the renderer's sharedMaterial() has to be a different
  // one, carrying the feed's texture.
  auto shared = view.getComponent<MeshRenderer>()->sharedMaterial();
  engine->runFrame();
  auto& feed = view.getComponent<CameraFeedView>()->feed();
  ASSERT_TRUE(feed);
  EXPECT_TRUE(feed->isPlaying());
  EXPECT_EQ(view.getComponent<MeshRenderer>()->sharedMaterial()->mainTexture(), feed->texture());
  EXPECT_EQ(shared->mainTexture(), nullptr);  // the shared material is left alone
}

struct BackCameraCase {
  const char* label;
  std::vector<CameraDevice> devices;
  std::string opened;  // the feed's device
  bool turned;
};

class CameraFeedViewBackCameraTest : public testing::TestWithParam<BackCameraCase> {};

TEST_P(CameraFeedViewBackCameraTest, PrefersTheBackCameraAndShowsItUpright) {
  const auto& c = GetParam();
  auto engine = testutil::makeEngine();
  engine->attachDeviceCamera(std::make_unique<TestCameraService>(c.devices));
  SceneObject& view = addView(*engine);
  // Set after the component is added but before the first frame, so the view must not settle on a
  // camera earlier than that.
  view.getComponent<CameraFeedView>()->preferBackCamera = true;
  engine->runFrame();
  const auto& feed = view.getComponent<CameraFeedView>()->feed();
  ASSERT_TRUE(feed);
  EXPECT_EQ(feed->deviceName(), c.opened);
  // Turned half about the plane's normal: its picture's right becomes its left.
  EXPECT_NEAR(view.transform().up().y, 1, 1e-5f);
  EXPECT_NEAR(view.transform().right().x, c.turned ? -1 : 1, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, CameraFeedViewBackCameraTest,
    testing::Values(BackCameraCase{"phone", {{"Front", true}, {"Back", false}}, "Back", true},
                    BackCameraCase{"webcam_only", {{"Webcam", true}}, "Webcam", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CameraFeedViewTest, WithoutCamerasItWarnsAndShowsNothing) {
  // Capturing starts before the engine exists, so the single warning expected below also means
  // that start-up and addView log none.
  LogCapture log;
  auto engine = testutil::makeEngine();
  SceneObject& view = addView(*engine);
  engine->runFrame();
  EXPECT_FALSE(view.getComponent<CameraFeedView>()->feed());
  EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace zindelo
