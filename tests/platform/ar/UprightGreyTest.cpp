#include "platform/ar/UprightGrey.h"

#include <gtest/gtest.h>

namespace zindelo {
namespace {

// A feed picture (bottom row first) of a 3 x 2 scene whose top-left pixel is white, the rest
// black, as the feed holds it: upright, or turned half a circle for a device facing away.
Image feedPicture(bool turnedHalf) {
  Image image = Image::blank(3, 2, 4);
  // Upright, the top-left pixel is at x 0 of the top row, which is row 1 bottom-up.
  auto* white = turnedHalf ? image.pixel(2, 0) : image.pixel(0, 1);
  white[0] = white[1] = white[2] = 255;
  return image;
}

TEST(UprightGreyTest, PutsTheScenesTopLeftFirstWhicheverWayTheDeviceFaces) {
  for (bool turnedHalf : {false, true}) {
    const GreyImage grey = uprightGrey(feedPicture(turnedHalf), turnedHalf);
    ASSERT_EQ(grey.width, 3);
    ASSERT_EQ(grey.height, 2);
    EXPECT_EQ(grey.pixels, (std::vector<std::uint8_t>{255, 0, 0, 0, 0, 0})) << turnedHalf;
  }
}

TEST(UprightGreyTest, GivesNothingForAPictureThatIsNotOne) {
  EXPECT_FALSE(uprightGrey(Image{}, false).valid());
}

}  // namespace
}  // namespace zindelo
