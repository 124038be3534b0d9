/*
 * Checks how a canvas scales its reference area to the screen and how rects below it are placed,
 * by comparing screen positions with worked numbers. The fixture builds an engine with one canvas;
 * tests add rects under it, set anchors, pivot, size and position, and read the outcome through
 * geometry(). That result is optional, being empty for a rect with no unbroken chain of rects up
 * to a canvas. Later tests let tweens change elements over real frames and look for the event
 * system the canvas brings.
 */
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "support/TestEngine.h"
#include "support/VectorMatchers.h"

namespace zindelo {
namespace {

struct Placed {
  glm::vec2 min, max;  // screen pixels
};

using testutil::VecNear;

// Where a rect's own rectangle lands on the screen: its bottom-left and top-right corners.
Placed placed(const UiRect& rect) {
  auto node = rect.geometry();
  EXPECT_TRUE(node.has_value());
  // EXPECT_TRUE records the failure but does not stop, so an empty geometry must be left here
  // before it is dereferenced.
  if (!node) return {};
  auto corners = node->screenCorners(node->min, node->max);
  // Corners 0 and 2 are opposite each other; taking the minimum and maximum per axis puts them in
  // order.
  return {glm::min(corners[0], corners[2]), glm::max(corners[0], corners[2])};
}

class CanvasTest : public ::testing::Test {
 protected:
  UiRect& addRect(const std::string& name, SceneObject& parent) {
    return UiRect::on(engine->scene().createObject(name, &parent));
  }
  // The order of these three matters: the canvas object lives in the engine's scene and the canvas
  // on that object, and the two references are bound as the fixture is built.
  std::unique_ptr<Engine> engine = testutil::makeEngine();
  SceneObject& canvasObject = engine->scene().createObject("Canvas");
  Canvas& canvas = *canvasObject.addComponent<Canvas>();
};

TEST_F(CanvasTest, OneUniformScaleFitsTheReferenceAreaAndTheLongerSideGainsRoom) {
  struct Case {
    glm::ivec2 screen;
    float scale;
    glm::vec2 size;
  };
  // The scale is the smaller of width / 1080 and height / 1920, and the size is the screen divided
  // by it. For 1920 x 1080 that is min(1.778, 0.5625) = 0.5625, giving a width of 1920 / 0.5625 =
  // 3413.33. For 720 x 1920 the width decides, and the height grows to 1920 / 0.6667 = 2880.
  const Case cases[] = {
      {{1080, 1920}, 1, {1080, 1920}},
      {{540, 960}, 0.5f, {1080, 1920}},
      {{1080, 2400}, 1, {1080, 2400}},             // a taller phone: more height
      {{1920, 1080}, 0.5625f, {3413.333f, 1920}},  // landscape: height decides
      {{720, 1920}, 0.6666667f, {1080, 2880}},
  };
  for (const Case& c : cases) {
    engine->setScreenSize(c.screen);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale) << c.screen.x << "x" << c.screen.y;
    EXPECT_THAT(canvas.size(), VecNear(c.size, 1e-3f)) << c.screen.x << "x" << c.screen.y;
  }
}

TEST_F(CanvasTest, AnchorsPivotAndPositionPlaceARectOnTheScreen) {
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, size, position;
    Placed expected;  // on a 540 x 960 screen: half a pixel per unit
  };
  // The canvas is 1080 x 1920 units here. The centred rect spans 440 to 640 by 910 to 1010 units,
  // which halves to the pixels given. Where anchors differ on an axis, size is added to the span
  // between them: -40 on the stretched rect makes it 1080 - 40 = 1040 units wide, from 20 to 1060,
  // or pixels 10 to 530.
  const Case cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {200, 100},
       {0, 0},
       {{220, 455}, {320, 505}}},
      {"moved up 150",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {200, 100},
       {0, 150},
       {{220, 530}, {320, 580}}},
      {"top-right corner, pivot there",
       {1, 1},
       {1, 1},
       {1, 1},
       {200, 100},
       {0, 0},
       {{440, 910}, {540, 960}}},
      {"bottom edge, stretched across",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {-40, 300},
       {0, 0},
       {{10, 0}, {530, 150}}},
      {"filling the canvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {540, 960}}},
  };
  engine->setScreenSize({540, 960});
  for (const Case& c : cases) {
    UiRect& rect = addRect(c.what, canvasObject);
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.size = c.size;
    rect.setPosition(c.position);
    Placed p = placed(rect);
    EXPECT_THAT(p.min, VecNear(c.expected.min, 1e-3f)) << c.what;
    EXPECT_THAT(p.max, VecNear(c.expected.max, 1e-3f)) << c.what;
  }
}

TEST_F(CanvasTest, ChildrenFollowTheirParentsPositionScaleAndTurn) {
  UiRect& panel = addRect("Panel", canvasObject);
  panel.size = {400, 400};
  panel.setPosition({100, 0});
  UiRect& corner = addRect("Corner", panel.sceneObject());
  // Both anchors on the panel's top-right corner, with the position left at its default, put the
  // child's centre 200 units right of and above the panel's centre.
  corner.anchorMin = corner.anchorMax = {1, 1};
  corner.size = {100, 50};
  // Panel centre at (640, 960); the child centred on its top-right corner.
  EXPECT_THAT(corner.geometry()->screenCenter(), VecNear(glm::vec2(840, 1160), 1e-3f));

  // Scaling about the panel's centre halves the child's offset to 100, so it lands at (740, 1060),
  // and halves its size to 50 x 25.
  panel.transform().setLocalScale({0.5f, 0.5f, 1});
  EXPECT_THAT(corner.geometry()->screenCenter(), VecNear(glm::vec2(740, 1060), 1e-3f));
  EXPECT_THAT(placed(corner).max - placed(corner).min, VecNear(glm::vec2(50, 25), 1e-3f));

  // A quarter turn counter-clockwise takes the top-right corner to the top-left.
  panel.transform().setLocalScale({1, 1, 1});
  panel.transform().setLocalEulerAngles({0, 0, 90});
  EXPECT_THAT(corner.geometry()->screenCenter(), VecNear(glm::vec2(440, 1160), 1e-3f));
}

TEST_F(CanvasTest, TweensMoveScaleAndFadeElements) {
  UiRect& panel = addRect("Panel", canvasObject);
  auto* image = panel.sceneObject().addComponent<UiImage>();
  engine->tweens().moveLocal(panel.transform(), {0, -150, 0}, 0.5f);
  engine->tweens().alpha(*image, 0.2f, 0.5f);
  // The 40 frames have to cover the 0.5 s of both tweens; with a shorter frame step the loop would
  // need more. The panel ends 150 below the centre, at 960 - 150 = 810.
  for (int i = 0; i < 40; ++i) engine->runFrame();
  EXPECT_THAT(panel.geometry()->screenCenter(), VecNear(glm::vec2(540, 810), 1e-3f));
  EXPECT_FLOAT_EQ(image->alpha(), 0.2f);

  engine->tweens().scale(panel.transform(), {0, 0, 0}, 0.4f);
  for (int i = 0; i < 40; ++i) engine->runFrame();
  // Tests the panel's own centre, the one point a rect shrunk to nothing might still claim.
  EXPECT_FALSE(UiEventSystem::isPointerOverUi(engine->scene(), {540, 810}));
}

TEST_F(CanvasTest, OutsideACanvasThereIsNoGeometry) {
  UiRect& loose = UiRect::on(engine->scene().createObject("Loose"));
  EXPECT_FALSE(loose.geometry().has_value());
  // This object has no rect, so it breaks the chain: the rect below it gets no geometry although a
  // canvas is its grandparent.
  SceneObject& plain = engine->scene().createObject("Plain", &canvasObject);
  UiRect& below = addRect("Below", plain);
  EXPECT_FALSE(below.geometry().has_value());
}

TEST_F(CanvasTest, TheFirstCanvasBringsAnEventSystem) {
  // The fixture adds nothing but a Canvas, so the event system found here came with it, on the
  // canvas's own object.
  EXPECT_NE(UiEventSystem::find(engine->scene()), nullptr);
  EXPECT_NE(canvasObject.getComponent<UiEventSystem>(), nullptr);
}

}  // namespace
}  // namespace zindelo
