/*
 * Exercises the scene's slider, 600 units wide with a range of 0..10 and a starting value of 5.
 * Pointer input or setValue changes the value, and the tests read it back from the slider, from
 * the probe's lines and from the place of the handle.
 */
#include "platform/ui/UiSlider.h"

#include <gtest/gtest.h>

#include "platform/ui/UiTestScene.h"

namespace zindelo {
namespace {

class UiSliderTest : public testutil::UiSceneTest {
 protected:
  UiSlider& slider() { return component<UiSlider>("Canvas/Slider"); }
};

TEST_F(UiSliderTest, APressMovesTheValueToThePointer) {
  struct Case {
    float at;  // fraction of the track
    float value;
  };
  // A fraction of the track times the range of 10: 0.25 gives 2.5.
  const Case cases[] = {{0.25f, 2.5f}, {0.9f, 9}, {0, 0}, {1, 10}};
  for (const Case& c : cases) {
    tap(testutil::sliderPoint(c.at));
    EXPECT_FLOAT_EQ(slider().value(), c.value) << c.at;
  }
}

TEST_F(UiSliderTest, ADragFollowsThePointerPastTheEndsAndReportsEachChange) {
  down(testutil::sliderPoint(0.5f));  // the value already is 5: nothing to report
  move(testutil::sliderPoint(0.75f));
  move(testutil::sliderPoint(0.75f) + glm::vec2(0, 300));  // off the slider, still dragging
  // Twice the track's length is x = 1440, beyond the screen itself; the value stops at 10.
  move(testutil::sliderPoint(2));
  up(testutil::sliderPoint(2));
  EXPECT_FLOAT_EQ(slider().value(), 10);
  // Four pointer positions but two slides: the press at 5 and the move straight up leave the value
  // as it was.
  EXPECT_EQ(probe->take(), (std::vector<std::string>{"Down Canvas/Slider", "Slid 7.5", "Slid 10.0",
                                                     "Up Canvas/Slider"}));
}

TEST_F(UiSliderTest, TheHandleFollowsTheValue) {
  auto& handle = component<UiRect>("Canvas/Slider/Handle");
  slider().setValue(2.5f);
  // Both anchors sit at the value's share of the range, 2.5 of 10, so the handle keeps its own
  // width while it moves along the track.
  EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.25f);
  EXPECT_FLOAT_EQ(handle.anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(handle.geometry()->screenCenter().x, testutil::sliderPoint(0.25f).x);
}

TEST_F(UiSliderTest, ValuesAreKeptInTheRangeAndWholeWhenAsked) {
  struct Case {
    float set, value;
  };
  const Case cases[] = {{-3, 0}, {12, 10}, {3.25f, 3.25f}};
  for (const Case& c : cases) {
    slider().setValue(c.set);
    EXPECT_FLOAT_EQ(slider().value(), c.value) << c.set;
  }
  // The value was 3.25 after the last case; narrowing the range pulls it down to the new maximum.
  slider().setRange(0, 1);
  EXPECT_FLOAT_EQ(slider().value(), 1);
}

}  // namespace
}  // namespace zindelo
