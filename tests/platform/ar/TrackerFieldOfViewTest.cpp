#include "platform/ar/TrackerFieldOfView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ar/TrackerCameraModel.h"
#include "platform/core/Scene.h"
#include "platform/core/SimulatedClock.h"
#include "platform/core/Transform.h"
#include "platform/devicecam/TestCameraService.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"

namespace zindelo {
namespace {

struct ShapeCase {
  const char* label;
  glm::ivec2 screen;
};

class TrackerFieldOfViewTest : public testing::TestWithParam<ShapeCase> {};

// A landscape webcam picture covering the screen: a point the tracker's camera model sees at a
// picture pixel is drawn by the content camera where the covered picture shows that pixel.
TEST_P(TrackerFieldOfViewTest, ContentLandsWhereTheCoveredPictureShowsItsPixel) {
  const glm::ivec2 screen = GetParam().screen;
  Engine engine(std::make_unique<SimulatedClock>(60.0), testutil::fixtureSettings(screen));
  engine.attachDeviceCamera(std::make_unique<TestCameraService>());
  const int w = 640, h = 480;
  auto feed = engine.deviceCamera()->createFeed(TestCameraService::kFrontName, w, h, 15);
  feed->play();
  auto& object = engine.scene().createObject("AR Camera");
  object.transform().setPosition({100, 0, 0});
  auto* camera = object.addComponent<Camera>();
  camera->orthographic = false;
  object.addComponent<TrackerFieldOfView>();
  for (int frame = 0; frame < 8; ++frame) engine.runFrame();
  ASSERT_EQ(feed->lastFrame().width, w);
  ASSERT_EQ(feed->lastFrame().height, h);

  const double focal = TrackerCameraModel::focalPixels(w, h);
  const double cover = std::max(double(screen.x) / w, double(screen.y) / h);
  // Pixels (top-down) that both shapes show: a portrait screen crops the picture's sides, a
  // landscape one its top and bottom.
  for (const glm::vec2 pixel : {glm::vec2(400, 100), glm::vec2(250, 400), glm::vec2(320, 240)}) {
    const float depth = 0.5f;
    const glm::vec3 seen(float((pixel.x - w / 2.0) / focal) * depth,
                         -float((pixel.y - h / 2.0) / focal) * depth, depth);
    const glm::vec3 drawn = camera->worldToScreenPoint(object.transform().transformPoint(seen));
    const glm::vec2 shown(float(screen.x / 2.0 + (pixel.x - w / 2.0) * cover),
                          float(screen.y / 2.0 - (pixel.y - h / 2.0) * cover));
    EXPECT_NEAR(drawn.x, shown.x, 1.0f) << pixel.x << ", " << pixel.y;
    EXPECT_NEAR(drawn.y, shown.y, 1.0f) << pixel.x << ", " << pixel.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TrackerFieldOfViewTest,
                         testing::Values(ShapeCase{"portrait_screen", {1080, 1920}},
                                         ShapeCase{"landscape_window", {1920, 1080}}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zindelo
