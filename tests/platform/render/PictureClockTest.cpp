/*
 * Follows one picture through a clock: first seen, unchanged, changed, then left out for a frame.
 */
#include "platform/render/PictureClock.h"

#include <gtest/gtest.h>

#include "platform/render/Texture.h"

namespace zindelo {
namespace {

TEST(PictureClockTest, APictureKeepsTheTimeItArrivedUntilItChanges) {
  PictureClock clock;
  Texture picture(2, 2, TextureFormat::RGB24, "picture");
  EXPECT_FLOAT_EQ(clock.timeOf(&picture, 1.0f), 1.0f);
  clock.endFrame();
  EXPECT_FLOAT_EQ(clock.timeOf(&picture, 1.5f), 1.0f) << "the same picture";
  clock.endFrame();
  // No pixel is written; this call alone makes the picture count as new.
  picture.apply();
  EXPECT_FLOAT_EQ(clock.timeOf(&picture, 2.0f), 2.0f) << "a new picture";
  EXPECT_FLOAT_EQ(clock.timeOf(nullptr, 2.5f), 2.5f) << "no picture: the frame's time";
  // Closes the frame that showed the picture, which alone would keep 2.0.
  clock.endFrame();
  clock.endFrame();  // a frame that did not show it: forgotten
  EXPECT_FLOAT_EQ(clock.timeOf(&picture, 3.0f), 3.0f);
}

}  // namespace
}  // namespace zindelo
