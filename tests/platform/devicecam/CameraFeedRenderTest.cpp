// The feed texture drawn by the renderer: frames reach the GPU through the
// upload at the start of a frame, and the facing convention meets the filter
// wall's plane turns (front: upright frames shown mirrored; back: frames
// turned by 180 degrees shown upright).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Scene.h"
#include "platform/devicecam/TestCameraService.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

constexpr glm::ivec2 kScreen{120, 160};

std::shared_ptr<Shader> unlitShader() {
  std::ifstream file(std::string(ZINDELO_ASSETS_DIR) + "/shaders/unlit.glsl");
  std::stringstream source;
  source << file.rdbuf();
  return std::make_shared<Shader>("shaders/unlit", source.str());
}

// The test pattern's white corner mark, 1/8 of the picture wide, seen at one corner of the screen.
bool markAt(const Image& screen, bool left, bool top) {
  int inset = kScreen.x * 3 / 32;  // the mark's centre, in from both edges
  int x = left ? inset : kScreen.x - 1 - inset;
  int y = top ? kScreen.y - 1 - inset : inset;
  const std::uint8_t* p = screen.pixel(x, y);
  return p[0] > 240 && p[1] > 240 && p[2] > 240;
}

class CameraFeedRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = testutil::makeHost(60, kScreen);
    if (!host_->rendering()) GTEST_SKIP() << "no GL context here";
    Scene& scene = host_->engine().scene();
    SceneObject& eye = scene.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.addComponent<Camera>()->orthographicSize = 5;  // 10 units tall, 7.5 wide
    eye.transform().setLocalPosition({0, 0, -10});
    screenObject_ = &scene.createObject("Screen");
    material_ = std::make_shared<Material>(unlitShader());
    screenObject_->addComponent<MeshFilter>();
    screenObject_->addComponent<MeshRenderer>()->setSharedMaterial(material_);
  }

  // Shows the feed for a few frames, uploading at the start of each, and reads the screen.
  Image show(DeviceCameraService& service, CameraFeed& feed, int frames = 3) {
    material_->setMainTexture(feed.texture());
    for (int i = 0; i < frames; ++i) {
      service.uploadPendingFrames(host_->engine().time(), true);
      host_->runFrame();
    }
    return host_->readScreen();
  }

  std::unique_ptr<HeadlessHost> host_;
  SceneObject* screenObject_ = nullptr;
  std::shared_ptr<Material> material_;
};

TEST_F(CameraFeedRenderTest, FramesReachTheTextureUprightAndMove) {
  screenObject_->getComponent<MeshFilter>()->mesh = Mesh::quad();
  screenObject_->transform().setLocalScale({7.5f, 10, 1});
  TestCameraService service;
  auto feed = service.createFeed(TestCameraService::kFrontName, 480, 640, 15);
  feed->play();
  Image first = show(service, *feed);
  EXPECT_EQ(feed->texture()->size(), glm::ivec2(480, 640));
  EXPECT_TRUE(markAt(first, true, true));
  EXPECT_FALSE(markAt(first, false, true));
  EXPECT_FALSE(markAt(first, true, false));

  Image later = show(service, *feed, 20);
  EXPECT_NE(first.pixels, later.pixels) << "the picture moves";
  feed->stop();
  Image stopped = show(service, *feed, 20);
  EXPECT_EQ(stopped.pixels, show(service, *feed, 1).pixels)
      << "a stopped feed keeps its last picture";
}

TEST_F(CameraFeedRenderTest, TheWallsPlaneTurnsMirrorTheFrontAndRightTheBack) {
  // Plane mesh units: u along local z, v against local x; 10 units each, scaled to fill the view.
  struct Case {
    const char* device;
    glm::vec3 euler, scale;
    bool markLeft;
  };
  const std::vector<Case> cases{
      {TestCameraService::kFrontName,
       {0, 90, -90},
       {1, 1, -0.75f},
       false},  // a mirror: mark top-right
      {TestCameraService::kBackName, {0, -90, 90}, {1, 1, 0.75f}, true},  // upright: mark top-left
  };
  screenObject_->getComponent<MeshFilter>()->mesh = Mesh::plane();
  TestCameraService service;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    screenObject_->transform().setLocalEulerAngles(c.euler);
    screenObject_->transform().setLocalScale(c.scale);
    auto feed = service.createFeed(c.device, 480, 640, 15);
    feed->play();
    Image screen = show(service, *feed);
    EXPECT_EQ(markAt(screen, true, true), c.markLeft);
    EXPECT_EQ(markAt(screen, false, true), !c.markLeft);
    EXPECT_FALSE(markAt(screen, true, false));
    EXPECT_FALSE(markAt(screen, false, false));
  }
}

}  // namespace
}  // namespace zindelo
