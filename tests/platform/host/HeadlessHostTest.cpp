/*
 * Draws frames offscreen through a HeadlessHost and checks what comes out, either the picture read
 * back directly or the PNG written by a screenshot step. No scene content is needed, since a
 * camera with nothing in front of it fills the picture with its background colour, which makes the
 * expected value of each pixel known. The helpers build the settings, add that camera and run a
 * list of steps on the host. The later tests turn rendering off or give the screenshot step
 * something it has to refuse, and look at the failed step, its reason and the disk.
 */
#include "platform/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/HostTestSupport.h"
#include "platform/host/ScriptRunner.h"
#include "platform/render/Camera.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Renderer.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

using testutil::bytesOf;
using testutil::everyPixelIs;
using testutil::Rgb;

HostSettings screenOf(glm::ivec2 size, bool rendering = true) {
  HostSettings settings;
  settings.engine.screenSize = size;
  settings.rendering = rendering;
  return settings;
}

Camera& addCamera(HeadlessHost& host, const Color& background) {
  auto* camera = host.engine().scene().createObject("Camera").addComponent<Camera>();
  camera->backgroundColor = background;
  return *camera;
}

ScriptResult runScript(HeadlessHost& host, const Json& steps) {
  ScriptRunner runner(
      host.engine(), [&host] { host.runFrame(); }, host.frameStep());
  // Gives the runner the host's own steps, so it has to come before run; the screenshot step used
  // below depends on it.
  host.addScriptSteps(runner);
  return runner.run({{"steps", steps}});
}

class HeadlessHostTest : public ::testing::Test {
 protected:
  // The echo switch is shared by the whole process, which is why TearDown turns it on again for
  // the tests that follow.
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }
  testutil::TempDir scratch_{"host"};
};

TEST_F(HeadlessHostTest, ScreenshotHoldsTheCameraClearColour) {
  struct Case {
    Color background;
    glm::ivec2 screen;
  };
  // The last: a see-through clear colour still gives an opaque file, as a screen shows it.
  const Case cases[] = {
      {{1, 0, 0, 1}, {48, 32}},
      {{0.2f, 0.4f, 0.6f, 1}, {31, 57}},
      {{0.9f, 0.8f, 0.1f, 0}, {16, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    HeadlessHost host(screenOf(c.screen));
    ASSERT_TRUE(host.rendering());
    addCamera(host, c.background);
    // Neither folder exists beforehand, so success also shows that the step makes them.
    auto file = scratch_ / "nested/folders/shot.png";
    ScriptResult result = runScript(host, {{{"frames", 2}}, {{"screenshot", file.string()}}});
    ASSERT_TRUE(result.ok) << result.message();

    Result<Image> png = PngCodec::decodeFile(file);
    ASSERT_TRUE(png.ok()) << png.error();
    EXPECT_EQ(png->width, c.screen.x);
    EXPECT_EQ(png->height, c.screen.y);
    EXPECT_EQ(png->channels, 3);
    // For the second case this is (51, 102, 153), as 0.2 * 255 = 51 and so on. Its rows of 31
    // pixels take 93 bytes at three channels, not a multiple of four, so padding mistaken for
    // pixels would shift the colours.
    EXPECT_TRUE(everyPixelIs(*png, bytesOf(c.background)));
  }
}

TEST_F(HeadlessHostTest, RendererDrawsAtTheEngineScreenSize) {
  HeadlessHost host(screenOf({40, 30}));
  ASSERT_TRUE(host.rendering());
  ASSERT_NE(host.engine().renderer(), nullptr);
  addCamera(host, {0, 1, 0, 1});
  host.runFrame();
  EXPECT_EQ(host.readScreen().width, 40);

  // One side shrinks and the other grows, so a picture still drawn at the old 40 by 30 cannot pass
  // by being cropped.
  host.engine().setScreenSize({20, 60});
  host.runFrame();
  Image screen = host.readScreen();
  EXPECT_EQ(screen.width, 20);
  EXPECT_EQ(screen.height, 60);
  EXPECT_TRUE(everyPixelIs(screen, {0, 255, 0}));
}

TEST_F(HeadlessHostTest, HostsInOneProcessKeepTheirOwnPictures) {
  HeadlessHost red(screenOf({8, 8}));
  HeadlessHost blue(screenOf({12, 4}));
  ASSERT_TRUE(red.rendering() && blue.rendering());
  addCamera(red, {1, 0, 0, 1});
  addCamera(blue, {0, 0, 1, 1});
  // Both frames are drawn before either is read; with a shared target the blue frame would have
  // replaced the red one.
  red.runFrame();
  blue.runFrame();
  // Reading switches to each host's own context.
  EXPECT_TRUE(everyPixelIs(red.readScreen(), {255, 0, 0}));
  EXPECT_TRUE(everyPixelIs(blue.readScreen(), {0, 0, 255}));
}

TEST_F(HeadlessHostTest, RunsWithoutRenderingWhenAskedTo) {
  HeadlessHost host(screenOf({32, 32}, false));
  EXPECT_FALSE(host.rendering());
  EXPECT_EQ(host.engine().renderer(), nullptr);
  addCamera(host, {1, 1, 1, 1});
  auto file = scratch_ / "shot.png";
  // Frames still count without rendering, so step 0 succeeds and the failure belongs to step 1,
  // the screenshot.
  ScriptResult result = runScript(host, {{{"frames", 3}}, {{"screenshot", file.string()}}});

  EXPECT_EQ(host.engine().time().frame, 3u);
  EXPECT_FALSE(host.readScreen().valid());
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.failedStep, 1);
  EXPECT_NE(result.reason.find("draws nothing"), std::string::npos) << result.reason;
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(HeadlessHostTest, ScreenshotStepRefusesWhatItCannotDo) {
  // A regular file used as a folder name further down, so the folder for the picture cannot be
  // made.
  std::filesystem::path notAFolder = scratch_ / "plain-file";
  { std::ofstream(notAFolder) << "x"; }
  struct Case {
    const char* name;
    Json steps;
    int failedStep;
    std::string reason;
  };
  const Case cases[] = {
      {"before any frame",
       {{{"screenshot", (scratch_ / "early.png").string()}}},
       0,
       "no frame has been drawn yet"},
      {"a number", {{{"frames", 1}}, {{"screenshot", 7}}}, 1, "expected a file name"},
      {"an empty name", {{{"frames", 1}}, {{"screenshot", ""}}}, 1, "expected a file name"},
      {"under a file",
       {{{"frames", 1}}, {{"screenshot", (notAFolder / "shot.png").string()}}},
       1,
       notAFolder.string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh host for each case: "before any frame" only holds while nothing has been drawn on
    // it.
    HeadlessHost host(screenOf({8, 8}));
    ScriptResult result = runScript(host, c.steps);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedStep, c.failedStep);
    EXPECT_NE(result.reason.find("screenshot: "), std::string::npos) << result.reason;
    // The reason is searched rather than compared whole, because for the last case only the path
    // in the way is known here.
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "early.png"));
}

}  // namespace
}  // namespace zindelo
