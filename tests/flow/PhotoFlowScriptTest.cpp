// The road of one photo as the demo walks it (assets/scripts/photo_flow.json
// in the main scene, the demo video as the camera), headless on the real
// assets: the modes along the way, the four different effects of the live
// wall, and the frozen photo shown pixel for pixel under the decorate panel.
// And the decorate walk (assets/scripts/decorate.json) through the palettes
// and the text panel. The screenshots stay under the build folder, in
// photo-flow/ and decorate/, to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "camera/WebCameraController.h"
#include "flow/AppManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/devicecam/CameraFeed.h"
#include "platform/devicecam/CameraSetting.h"
#include "platform/devicecam/DeviceCameraService.h"
#include "platform/host/HostTestSupport.h"
#include "platform/host/ScriptRunner.h"
#include "platform/native/TestPermissionService.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiRect.h"
#include "support/ScriptRuns.h"

namespace zindelo {
namespace {

using testutil::dumpFields;

// The colour of a pixel (x from the left, y from the bottom).
std::array<double, 3> colourAt(const Image& image, int x, int y) {
  const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) *
                                        static_cast<std::size_t>(image.channels)];
  return {double(p[0]), double(p[1]), double(p[2])};
}

// The mean colour of a square of the picture around a point.
std::array<double, 3> meanAround(const Image& image, int cx, int cy, int half = 60) {
  std::array<double, 3> sum{};
  int count = 0;
  for (int y = cy - half; y < cy + half; ++y) {
    for (int x = cx - half; x < cx + half; ++x) {
      auto colour = colourAt(image, x, y);
      for (int c = 0; c < 3; ++c) sum[c] += colour[c];
      ++count;
    }
  }
  for (double& s : sum) s /= count;
  return sum;
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

Json readDump(const std::filesystem::path& file) {
  std::ifstream in(file);
  return Json::parse(in);
}

Image shotIn(const std::filesystem::path& folder, const char* name) {
  Result<Image> png = PngCodec::decodeFile(folder / name);
  EXPECT_TRUE(png.ok()) << name << ": " << (png.ok() ? "" : png.error());
  return png.ok() ? *png : Image{};
}

// Runs a shipped script on the main scene at the reference size, the demo
// video as the camera, its outputs in `folder` beside the test executable.
class PhotoFlowScriptTest : public ::testing::Test {
 protected:
  void run(const char* scriptName, const char* folder) {
    Log::setEcho(false);
    Log::clear();
    host_ = testutil::makeRenderHost({1080, 1920});
    if (!host_->rendering()) GTEST_SKIP() << "no GL context";
    const std::filesystem::path assets(ZINDELO_ASSETS_DIR);
    auto camera = CameraSetting::parse("file:" + (assets / "video/portrait_480x640.webm").string());
    ASSERT_TRUE(camera) << camera.error();
    Engine& engine = host_->engine();
    engine.attachDeviceCamera(camera->createService());
    engine.addService<PermissionService>(
        std::make_unique<TestPermissionService>(TestPermissionService::User::Grants));
    auto script = ScriptRunner::readFile(assets / "scripts" / scriptName);
    ASSERT_TRUE(script) << script.error();
    out_ = testutil::thisExecutable().parent_path() / folder;
    std::filesystem::remove_all(out_);
    testutil::writeScriptOutputsInto(*script, out_);

    engine.scenes().load("main");
    // The video decodes in real time while the simulated clock races ahead: the walk starts once
    // the camera has shown its first picture, as it would on a machine of any speed.
    host_->runFrame();
    auto* webCamera = engine.scene().find("WebCamera")->getComponent<WebCameraController>();
    ASSERT_NE(webCamera, nullptr);
    auto showsAPicture = [webCamera] {
      return webCamera->cameraTexture && webCamera->cameraTexture->frameCount() > 0;
    };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!showsAPicture() && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      host_->runFrame();
    }
    ASSERT_TRUE(showsAPicture()) << "the demo video never showed a picture";
    ScriptResult result = testutil::runScript(*host_, *script);
    Log::setEcho(true);
    ASSERT_TRUE(result.ok) << result.message();
  }

  Image shot(const char* name) const { return shotIn(out_, name); }
  Engine& engine() { return host_->engine(); }

  std::unique_ptr<HeadlessHost> host_;
  std::filesystem::path out_;
};

TEST_F(PhotoFlowScriptTest, TheDemoWalksTheRoadOfOnePhoto) {
  run("photo_flow.json", "photo-flow");
  if (HasFatalFailure() || IsSkipped()) return;
  const std::filesystem::path& out = out_;

  Json decorate = readDump(out / "decorate.json");
  EXPECT_EQ(dumpFields(decorate, "AppManager", "AppManager")["m_PageMode"], "DECORATE_MENU");
  EXPECT_EQ(dumpFields(decorate, "WebCamera", "WebCameraController")["m_isPlay"], false);
  EXPECT_EQ(dumpFields(decorate, "ItemPlaneTR", "ItemPlaneController")["isSelected"], true);
  Json end = readDump(out / "state.json");
  EXPECT_EQ(dumpFields(end, "AppManager", "AppManager")["m_PageMode"], "FLITER_MENU");
  EXPECT_EQ(dumpFields(end, "WebCamera", "WebCameraController")["m_isPlay"], true);
  for (auto& line : end["log"]) EXPECT_NE(line["level"], "error") << line["text"];

  // The live wall: the four planes' middles (clear of the bottom panel) all differ.
  Image wall = shot("1_wall.png");
  ASSERT_EQ(wall.width, 1080);
  const std::array<std::array<double, 3>, 4> planes = {
      meanAround(wall, 270, 1440), meanAround(wall, 810, 1440), meanAround(wall, 270, 700),
      meanAround(wall, 810, 700)};
  for (std::size_t a = 0; a < planes.size(); ++a)
    for (std::size_t b = a + 1; b < planes.size(); ++b)
      EXPECT_GT(distance(planes[a], planes[b]), 6.0) << "planes " << a << " and " << b;

  // Under the decorate panel the screen is the captured photo, between the top bar and the panel.
  Image decorated = shot("5_decorate.png");
  auto* app = engine().scene().find("AppManager")->getComponent<AppManager>();
  ASSERT_TRUE(app->frozenPhoto());
  ASSERT_EQ(app->frozenPhoto()->size(), glm::ivec2(1080, 1920));
  ASSERT_EQ(decorated.width, 1080);
  const Image& frozen = app->frozenPhoto()->pixels();
  std::size_t row = 1080 * 3;
  EXPECT_TRUE(std::equal(decorated.pixels.begin() + row * 500,
                         decorated.pixels.begin() + row * 1600, frozen.pixels.begin() + row * 500));
}

TEST_F(PhotoFlowScriptTest, TheDecorateWalkChoosesAFrameAFontAndAColour) {
  run("decorate.json", "decorate");
  if (HasFatalFailure() || IsSkipped()) return;

  Json end = readDump(out_ / "state.json");
  EXPECT_EQ(dumpFields(end, "AppManager", "AppManager")["m_PageMode"], "DECORATE_TEXT");
  EXPECT_EQ(dumpFields(end, "FrameManager", "FrameController")["m_isNeedApply"], true)
      << "the frame palette's button chose a frame";
  const std::string panel = "Canvas/BottomDock/TextPanel/Card/";
  EXPECT_EQ(dumpFields(end, panel + "FontList", "UiDropdown")["value"], 2);
  EXPECT_EQ(dumpFields(end, panel + "FontList/Caption", "UiLabel")["text"], "Dancing Script");
  const float picked = dumpFields(end, panel + "Controls/ColorSlider", "UiSlider")["value"];
  EXPECT_GT(picked, 0) << "the drag on the colour strip moved the slider";
  for (auto& line : end["log"]) EXPECT_NE(line["level"], "error") << line["text"];

  // Band k of the strip lies under the slider values k/22 to (k+1)/22: the
  // screen at value (k + 0.5) / 22 shows the strip picture's band k.
  Result<Image> strip = PngCodec::decodeFile(std::filesystem::path(ZINDELO_ASSETS_DIR) /
                                             "Resources/Text/ui/colour_strip.png");
  ASSERT_TRUE(strip.ok()) << strip.error();
  constexpr int kBands = 22;
  const int bandWidth = strip->width / kBands;
  Image screen = shot("5_text.png");
  ASSERT_EQ(screen.width, 1080);
  auto* slider = engine().scene().find(panel + "Controls/ColorSlider")->getComponent<UiRect>();
  auto geometry = slider->geometry();
  ASSERT_TRUE(geometry);
  auto corners = geometry->screenCorners(geometry->min, geometry->max);
  const float left = corners[0].x, right = corners[2].x, middle = (corners[0].y + corners[2].y) / 2;
  for (int k = 0; k < kBands; ++k) {
    const float x = left + (right - left) * (k + 0.5f) / kBands;
    EXPECT_LT(distance(colourAt(screen, int(x), int(middle)),
                       colourAt(*strip, k * bandWidth + bandWidth / 2, strip->height / 2)),
              6.0)
        << "band " << k;
  }
}

}  // namespace
}  // namespace zindelo
