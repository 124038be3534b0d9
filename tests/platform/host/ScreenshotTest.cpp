#include "platform/host/Screenshot.h"

#include <gtest/gtest.h>

#include "platform/host/HostTestSupport.h"
#include "platform/render/PngCodec.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

// Bottom row red, top row blue; alpha 0 throughout.
Image twoRows(int channels) {
  Image image = Image::blank(3, 2, channels);
  for (int x = 0; x < 3; ++x) {
    image.pixel(x, 0)[0] = 255;
    image.pixel(x, 1)[2] = 255;
  }
  return image;
}

TEST(ScreenshotTest, WritesAnOpaqueFileInScreenRowOrder) {
  testutil::TempDir scratch{"host"};
  for (int channels : {3, 4}) {
    SCOPED_TRACE(channels);
    auto file = scratch / ("deep/er/shot" + std::to_string(channels) + ".png");
    auto written = Screenshot::write(twoRows(channels), file);
    ASSERT_TRUE(written) << written.error();

    PngDecodeResult png = PngCodec::decodeFile(file);
    ASSERT_TRUE(png.ok()) << png.error;
    ASSERT_EQ(png.image->channels, 3);
    ASSERT_EQ(png.image->height, 2);
    for (int x = 0; x < 3; ++x) {
      const std::uint8_t* bottom = png.image->pixel(x, 0);
      const std::uint8_t* top = png.image->pixel(x, 1);
      EXPECT_EQ((testutil::Rgb{bottom[0], bottom[1], bottom[2]}), (testutil::Rgb{255, 0, 0}));
      EXPECT_EQ((testutil::Rgb{top[0], top[1], top[2]}), (testutil::Rgb{0, 0, 255}));
    }
  }
}

TEST(ScreenshotTest, FailsWithoutLeavingAFile) {
  testutil::TempDir scratch{"host"};
  auto written = Screenshot::write(Image{}, scratch / "empty.png");
  EXPECT_FALSE(written);
  EXPECT_NE(written.error().find("empty.png"), std::string::npos) << written.error();
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

}  // namespace
}  // namespace zindelo
