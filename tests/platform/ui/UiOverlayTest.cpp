// Drawn on the real renderer: the canvas lands over the camera's picture
// where the layout says, blended, clipped, rounded and sliced.

#include "platform/ui/UiOverlay.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>

#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRect.h"

namespace zindelo {
namespace {

using Rgb = std::array<int, 3>;
const Rgb kBlue{0, 0, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kWhite{255, 255, 255};

// A 216 x 384 screen: a fifth of a pixel per canvas unit, the canvas centre at (108, 192).
class UiOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = testutil::makeRenderHost({216, 384});
    if (!host->rendering()) GTEST_SKIP() << "no GL context";
    testutil::addMainCamera(host->engine().scene(), 5, {0, 0, 1, 1});
    canvas = &host->engine().scene().createObject("Canvas");
    canvas->addComponent<Canvas>();
  }

  UiImage& image(const std::string& name, SceneObject& parent, glm::vec2 size, Color color,
                 glm::vec2 position = {0, 0}) {
    SceneObject& object = host->engine().scene().createObject(name, &parent);
    UiRect& rect = UiRect::on(object);
    rect.size = size;
    rect.setPosition(position);
    auto* added = object.addComponent<UiImage>();
    added->setColor(color);
    return *added;
  }

  Rgb at(int x, int y) {
    const std::uint8_t* p = screen.pixel(x, y);
    return {p[0], p[1], p[2]};
  }
  void draw() {
    host->runFrame();
    screen = host->readScreen();
    ASSERT_TRUE(screen.valid());
  }

  std::unique_ptr<HeadlessHost> host;
  SceneObject* canvas = nullptr;
  Image screen;
};

::testing::AssertionResult close(Rgb actual, Rgb expected, int tolerance = 2) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(actual[static_cast<std::size_t>(i)] - expected[static_cast<std::size_t>(i)]) >
        tolerance) {
      return ::testing::AssertionFailure()
             << "(" << actual[0] << ", " << actual[1] << ", " << actual[2] << ") instead of ("
             << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(UiOverlayTest, ImagesLandWhereTheLayoutSaysOverTheCamerasPicture) {
  // 500 x 500 units at (0, 500) from the centre: pixels 58..158 across, 242..342 up.
  image("Red", *canvas, {500, 500}, {1, 0, 0, 1}, {0, 500});
  draw();
  EXPECT_TRUE(close(at(108, 292), kRed));
  EXPECT_TRUE(close(at(59, 243), kRed));
  EXPECT_TRUE(close(at(157, 341), kRed));
  EXPECT_TRUE(close(at(56, 292), kBlue));
  EXPECT_TRUE(close(at(108, 344), kBlue));
  EXPECT_TRUE(close(at(108, 100), kBlue));
}

TEST_F(UiOverlayTest, LaterSiblingsAndChildrenDrawOverAndTheTopLayerOverAll) {
  UiImage& back = image("Back", *canvas, {600, 600}, {1, 0, 0, 1});
  image("Child", back.sceneObject(), {200, 200}, {1, 1, 1, 1});
  UiImage& lifted = image("Lifted", back.sceneObject(), {100, 100}, {0, 0, 0, 1}, {-250, 0});
  lifted.getComponent<UiRect>()->drawOnTop = true;
  image("Front", *canvas, {300, 600}, {0, 1, 0, 1}, {-300, 0});
  draw();
  EXPECT_TRUE(close(at(108, 192), kWhite));    // the child over its parent
  EXPECT_TRUE(close(at(70, 192), kGreen));     // the later sibling over the first's edge
  EXPECT_TRUE(close(at(58, 192), {0, 0, 0}));  // lifted over that sibling
}

TEST_F(UiOverlayTest, ColourAlphaAndTintBlend) {
  UiImage& veil = image("Veil", *canvas, {1080, 1920}, {1, 1, 1, 0.5f});
  draw();
  EXPECT_TRUE(close(at(108, 192), {128, 128, 255}));
  veil.setTint({1, 0, 0, 1});
  draw();
  EXPECT_TRUE(close(at(108, 192), {128, 0, 128}));
}

TEST_F(UiOverlayTest, ScrollViewportsClipTheirContent) {
  UiImage& viewport = image("Viewport", *canvas, {500, 500}, {1, 0, 0, 1});
  viewport.getComponent<UiRect>()->clipChildren = true;
  image("Wide", viewport.sceneObject(), {1000, 200}, {0, 1, 0, 1});
  draw();
  EXPECT_TRUE(close(at(108, 192), kGreen));
  EXPECT_TRUE(close(at(150, 192), kGreen));
  EXPECT_TRUE(close(at(170, 192), kBlue));  // past the viewport's right edge at 158
}

TEST_F(UiOverlayTest, RoundedCornersLeaveTheCornersOut) {
  image("Round", *canvas, {500, 500}, {1, 0, 0, 1}).setCornerRadius(100);
  draw();
  EXPECT_TRUE(close(at(59, 143), kBlue));  // the very corner
  EXPECT_TRUE(close(at(62, 192), kRed));   // the straight edge
  EXPECT_TRUE(close(at(78, 162), kRed));   // well inside the curve
}

TEST_F(UiOverlayTest, ASlicedBorderKeepsItsWidthAndTheTextureIsUpright) {
  // 8 x 8 texels: a green frame one texel wide around red; quarters of the centre tell up from
  // down.
  auto texture = std::make_shared<Texture>(8, 8, TextureFormat::RGBA32, "framed");
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      bool frame = x == 0 || y == 0 || x == 7 || y == 7;
      texture->setPixel(x, y,
                        frame    ? Color{0, 1, 0, 1}
                        : y >= 4 ? Color{1, 1, 1, 1}
                                 : Color{1, 0, 0, 1});
    }
  }
  texture->setFilterMode(FilterMode::Point);
  texture->apply();
  UiImage& framed = image("Framed", *canvas, {1000, 500}, {1, 1, 1, 1});
  framed.setTexture(texture);
  framed.setBorder({1, 1, 1, 1});
  // One texel is 50 canvas units: a border of 10 pixels at this screen size.
  framed.setPixelsPerUnit(0.02f);
  draw();
  // The image spans 8..208 across and 142..242 up.
  EXPECT_TRUE(close(at(13, 192), kGreen));
  EXPECT_TRUE(close(at(203, 192), kGreen));
  EXPECT_TRUE(close(at(108, 147), kGreen));
  EXPECT_TRUE(close(at(30, 160), kRed));     // lower half of the centre
  EXPECT_TRUE(close(at(190, 230), kWhite));  // upper half
}

TEST_F(UiOverlayTest, ALabelDrawsItsGlyphsInItsColourInsideItsRect) {
  SceneObject& object = host->engine().scene().createObject("Title", canvas);
  UiRect::on(object).size = {1000, 400};
  auto* label = object.addComponent<UiLabel>();
  label->setText("HH");
  label->setFontSize(300);
  label->setColor({1, 1, 1, 1});
  draw();
  // The label's rect spans 8..208 across and 152..232 up; count the white pixels in and out of it.
  int inside = 0, outside = 0;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (!close(at(x, y), kWhite, 40)) continue;
      (x >= 8 && x < 208 && y >= 152 && y < 232 ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace zindelo
