#include "platform/render/ScreenGrab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <GLES3/gl3.h>

#include "platform/render/FrameSignature.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"

namespace zindelo {
namespace {

using testutil::addMainCamera;
using testutil::makeRenderHost;

constexpr glm::ivec2 kScreen{120, 200};

// The UI's stand-in: the whole screen blue, drawn over the cameras.
class BlueOverlay : public ScreenOverlay {
 public:
  void build(const Scene&, glm::ivec2, FrameSignature&) override {}
  void draw(glm::ivec2) override {
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

// Compares as many channels as the image has.
bool allPixelsAre(const Image& image, std::array<std::uint8_t, 4> rgba) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.pixel(x, y);
      if (!std::equal(rgba.begin(), rgba.begin() + image.channels, p)) return false;
    }
  }
  return true;
}

class ScreenGrabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = makeRenderHost(kScreen);
    if (!host_->rendering()) GTEST_SKIP() << "no GL context";
    renderer_ = host_->engine().renderer();
    renderer_->addOverlay(std::make_unique<BlueOverlay>());
    addMainCamera(host_->engine().scene(), 5, {1, 0, 0, 1});
  }

  std::unique_ptr<HeadlessHost> host_;
  Renderer* renderer_ = nullptr;
};

TEST_F(ScreenGrabTest, HoldsTheCamerasPictureWithoutTheUiAtTheAskedSize) {
  struct Case {
    const char* label;
    glm::ivec2 size;
    double time;
  };
  // The second frame is the same as the first: it is drawn again for the grab.
  for (Case c : {Case{"the screen's size", kScreen, 0.5}, Case{"scaled down", {60, 100}, 0.75},
                 Case{"scaled up", {240, 400}, 1.25}}) {
    ScreenGrab& grab = renderer_->screenGrab();
    grab.ask(c.size, c.time);
    host_->engine().runFrame();
    EXPECT_TRUE(allPixelsAre(renderer_->readScreen(), {0, 0, 255, 255}))
        << c.label << ": the screen shows the UI";

    std::vector<ScreenGrab::Picture> pictures = grab.take();
    ASSERT_EQ(pictures.size(), 1u) << c.label;
    const Image& picture = pictures.front().image;
    EXPECT_EQ(glm::ivec2(picture.width, picture.height), c.size) << c.label;
    EXPECT_EQ(picture.channels, 4) << c.label;
    EXPECT_TRUE(allPixelsAre(picture, {255, 0, 0, 255})) << c.label;
    EXPECT_EQ(pictures.front().time, c.time) << c.label;
  }
}

// A screen resized since the size was asked for (a clip keeps its first size) gives its middle of
// the asked shape, scaled, not the whole screen squeezed: a 200 x 100 screen's middle square is
// the green quad over the red background, every pixel.
TEST_F(ScreenGrabTest, AScreenOfAnotherShapeGivesItsMiddleUnsqueezed) {
  Engine& engine = host_->engine();
  auto green = engine.assets().load<Material>("materials/unlit")->clone();
  green->setColor({0, 1, 0, 1});
  testutil::addQuad(engine.scene(), "Middle", green, {0, 0, 0}, {10, 10, 1});
  engine.setScreenSize({200, 100});
  ScreenGrab& grab = renderer_->screenGrab();
  for (glm::ivec2 size : {glm::ivec2(60, 60), glm::ivec2(100, 100)}) {
    grab.ask(size, 0);
    engine.runFrame();
    std::vector<ScreenGrab::Picture> pictures = grab.take();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(glm::ivec2(pictures[0].image.width, pictures[0].image.height), size);
    EXPECT_TRUE(allPixelsAre(pictures[0].image, {0, 255, 0, 255})) << size.x;
  }
}

TEST_F(ScreenGrabTest, GivesNothingUnaskedOrCleared) {
  ScreenGrab& grab = renderer_->screenGrab();
  host_->engine().runFrame();
  EXPECT_TRUE(grab.take().empty());

  grab.ask(kScreen, 0);
  host_->engine().runFrame();
  grab.clear();
  EXPECT_TRUE(grab.take().empty());
}

}  // namespace
}  // namespace zindelo
