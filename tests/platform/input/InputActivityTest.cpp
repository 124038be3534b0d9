// Whether a frame had any input, as an idle timer reads it.

#include <gtest/gtest.h>

#include <functional>

#include "platform/input/Input.h"

namespace zindelo {
namespace {

// Each case gets a new Input, so nothing held or typed in one can make the next look active. The
// feed comes before beginFrame(), which gathers it into the frame that anyInput() describes.
TEST(InputActivityTest, EveryKindOfInputCountsAndAQuietFrameDoesNot) {
  struct Case {
    const char* what;
    std::function<void(Input&)> feed;
    bool active;
  } cases[] = {
      {"nothing", [](Input&) {}, false},
      {"the pointer moving",
       [](Input& in) {
         in.pointerMoved({5, 5});
       },
       true},
      {"a press",
       [](Input& in) {
         in.pointerPressed({5, 5});
       },
       true},
      {"a finger",
       [](Input& in) {
         in.touchBegan(1, {5, 5});
       },
       true},
      {"a key", [](Input& in) { in.keyPressed(KeyCode::A); }, true},
      {"typed text", [](Input& in) { in.textTyped("a"); }, true},
  };
  for (const Case& c : cases) {
    Input input;
    c.feed(input);
    input.beginFrame();
    EXPECT_EQ(input.anyInput(), c.active) << c.what;
  }
}

TEST(InputActivityTest, AHeldPointerKeepsCountingUntilItIsReleased) {
  Input input;
  input.pointerPressed({5, 5});
  input.beginFrame();
  // The second frame brings no new event, so only the pointer still being down can make it count.
  input.beginFrame();
  EXPECT_TRUE(input.anyInput()) << "held";
  input.pointerReleased({5, 5});
  // The frame of the release counts as input although the pointer is up by then; the frame after
  // it is the first quiet one.
  input.beginFrame();
  EXPECT_TRUE(input.anyInput()) << "the release";
  input.beginFrame();
  EXPECT_FALSE(input.anyInput());
}

}  // namespace
}  // namespace zindelo
