/*
 * Shrinks generated pictures and checks two things: the size that comes out for a given longest
 * side, and the averaged value of the pixels.
 */
#include "platform/render/Thumbnail.h"

#include <gtest/gtest.h>

namespace zindelo {
namespace {

Image filled(int width, int height, int channels) {
  Image image = Image::blank(width, height, channels);
  for (std::size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = static_cast<std::uint8_t>(i % 251);
  return image;
}

TEST(ThumbnailTest, FitsTheLongerSideKeepingTheShape) {
  struct Case {
    int width, height, maxSide, channels;
    int wantWidth, wantHeight;
  };
  // The shape follows from the longer side: 300x1200 at 240 scales by 0.2 to 60x240. For 5000x3 at
  // 100 the height would be 0.06, so it is held at 1. A limit of 0 leaves the size alone.
  for (const Case& c :
       {Case{1000, 500, 100, 3, 100, 50}, Case{300, 1200, 240, 4, 60, 240},
        Case{5000, 3, 100, 3, 100, 1}, Case{64, 48, 64, 3, 64, 48}, Case{10, 10, 0, 3, 10, 10}}) {
    Image small = thumbnail(filled(c.width, c.height, c.channels), c.maxSide);
    EXPECT_EQ(small.width, c.wantWidth) << c.width << "x" << c.height;
    EXPECT_EQ(small.height, c.wantHeight) << c.width << "x" << c.height;
    EXPECT_EQ(small.channels, c.channels);
    EXPECT_TRUE(small.valid());
  }
}

TEST(ThumbnailTest, EachPixelIsTheMeanOfTheSquareItCovers) {
  // Two by two blocks: 0 and 100 over 200 and 40, one channel pattern per block.
  Image picture = Image::blank(4, 2, 3);
  const std::uint8_t left[4] = {0, 100, 200, 40};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      std::uint8_t value = x < 2 ? left[y * 2 + x] : 90;
      for (int c = 0; c < 3; ++c) picture.pixels[(y * 4 + x) * 3 + c] = value;
    }
  }
  // Four columns become two, so each result pixel covers one block: (0 + 100 + 200 + 40) / 4 = 85,
  // and 90 throughout on the right.
  Image small = thumbnail(picture, 2);
  ASSERT_EQ(small.width, 2);
  ASSERT_EQ(small.height, 1);
  EXPECT_EQ(small.pixels, (std::vector<std::uint8_t>{85, 85, 85, 90, 90, 90}));
}

}  // namespace
}  // namespace zindelo
