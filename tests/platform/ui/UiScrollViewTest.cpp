#include "platform/ui/UiScrollView.h"

#include <gtest/gtest.h>

#include "platform/ui/UiTestScene.h"

namespace zindelo {
namespace {

// The palette: six items of 180 with 20 between and around, 1220 long in a 600-wide viewport.
class UiScrollViewTest : public testutil::UiSceneTest {
 protected:
  UiScrollView& scroll() { return component<UiScrollView>("Canvas/Palette"); }
  float contentX() { return component<UiRect>("Canvas/Palette/Viewport/Content").position().x; }
  void drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
    down(from);
    for (int i = 1; i <= steps; ++i)
      move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    up(to);
  }
};

TEST_F(UiScrollViewTest, TheLayoutSizesTheContent) {
  EXPECT_FLOAT_EQ(component<UiRect>("Canvas/Palette/Viewport/Content").size.x, 1220);
  EXPECT_FLOAT_EQ(component<UiRect>("Canvas/Palette/Viewport/Content/Item3").position().x,
                  620 + 90);
}

TEST_F(UiScrollViewTest, DraggingScrollsWithinTheEnds) {
  struct Case {
    float by;  // pointer movement along x, from the middle of the palette
    float contentX;
  };
  // The content keeps to the finger from the press on, the threshold's way included.
  const Case cases[] = {{-320, -320}, {-2000, -620}, {300, 0}};
  for (const Case& c : cases) {
    SetUp();
    drag(testutil::palettePoint(300), testutil::palettePoint(300 + c.by), 8);
    EXPECT_NEAR(contentX(), c.contentX, 1e-3) << c.by;
  }
  EXPECT_FLOAT_EQ(scroll().normalizedPosition(), 0);
}

TEST_F(UiScrollViewTest, ADragThatStartsOnAnItemScrollsAndDoesNotClickIt) {
  drag(testutil::palettePoint(100), testutil::palettePoint(-300));
  EXPECT_LT(contentX(), 0);
  EXPECT_TRUE(probe->take().empty());
  // Item3 has come into view where it can be tapped.
  tap(testutil::palettePoint(620 + 90 + contentX()));
  EXPECT_EQ(probe->take(), std::vector<std::string>{"Picked Item3"});
}

TEST_F(UiScrollViewTest, NormalizedPositionRunsFromStartToEnd) {
  scroll().setNormalizedPosition(1);
  EXPECT_FLOAT_EQ(contentX(), -620);
  scroll().setNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(contentX(), -310);
  EXPECT_FLOAT_EQ(scroll().normalizedPosition(), 0.5f);
}

TEST_F(UiScrollViewTest, WithInertiaAFlickGlidesOnAndSlowsToAStop) {
  scroll().setInertia(true);
  drag(testutil::palettePoint(400), testutil::palettePoint(200), 2);
  float released = contentX();
  engine->runFrame();
  float next = contentX();
  EXPECT_LT(next, released);
  for (int i = 0; i < 600 && glm::length(scroll().velocity()) > 0; ++i) engine->runFrame();
  EXPECT_EQ(scroll().velocity(), glm::vec2(0));
  EXPECT_GE(contentX(), -620);
}

}  // namespace
}  // namespace zindelo
