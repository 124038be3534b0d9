#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/devicecam/CameraFeedView.h"
#include "platform/devicecam/TestCameraService.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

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
  auto shared = view.getComponent<MeshRenderer>()->sharedMaterial();
  engine->runFrame();
  auto& feed = view.getComponent<CameraFeedView>()->feed();
  ASSERT_TRUE(feed);
  EXPECT_TRUE(feed->isPlaying());
  EXPECT_EQ(view.getComponent<MeshRenderer>()->sharedMaterial()->mainTexture(), feed->texture());
  EXPECT_EQ(shared->mainTexture(), nullptr);  // the shared material is left alone
}

TEST(CameraFeedViewTest, WithoutCamerasItWarnsAndShowsNothing) {
  LogCapture log;
  auto engine = testutil::makeEngine();
  SceneObject& view = addView(*engine);
  engine->runFrame();
  EXPECT_FALSE(view.getComponent<CameraFeedView>()->feed());
  EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace zindelo
