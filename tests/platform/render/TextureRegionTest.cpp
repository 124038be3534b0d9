// Texture::updateRegion: the rectangle reaches the CPU copy and, when next
// bound, the GPU, and nothing else on the GPU changes.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/Log.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureReadBack.h"

namespace zindelo {
namespace {

// Texels that differ from each other and from one `seed` to the next.
Image patterned(int width, int height, int channels, int seed) {
  Image image = Image::blank(width, height, channels);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] =
        static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(seed) * 53) % 251);
  }
  return image;
}

class TextureRegionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    host_ = testutil::makeRenderHost({8, 8});
  }
  void TearDown() override { Log::setEcho(true); }
  std::unique_ptr<HeadlessHost> host_;
};

TEST_F(TextureRegionTest, CopiesOnlyTheRectangleIntoTheCpuCopy) {
  Texture texture(40, 30, TextureFormat::RGBA32);
  const Image before = patterned(40, 30, 4, 1);
  texture.setPixels(before);
  const Image source = patterned(40, 30, 4, 2);
  texture.updateRegion(source, {5, 7}, {10, 4});
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= 5 && x < 15 && y >= 7 && y < 11;
      const Image& expected = inside ? source : before;
      ASSERT_EQ(texture.pixels().pixel(x, y)[0], expected.pixel(x, y)[0]) << x << "," << y;
      ASSERT_EQ(texture.pixels().pixel(x, y)[3], expected.pixel(x, y)[3]) << x << "," << y;
    }
  }
  // Clipped to the texture; a picture of another size or channels is refused.
  texture.updateRegion(source, {35, 25}, {20, 20});
  EXPECT_EQ(texture.pixels().pixel(39, 29)[1], source.pixel(39, 29)[1]);
  const Image cpu = texture.pixels();
  texture.updateRegion(patterned(41, 30, 4, 3), {0, 0}, {41, 30});
  texture.updateRegion(patterned(40, 30, 3, 3), {0, 0}, {40, 30});
  EXPECT_EQ(texture.pixels().pixels, cpu.pixels);
}

TEST_F(TextureRegionTest, TheGpuMatchesTheCpuCopyAfterRegionUploads) {
  if (!host_->rendering()) GTEST_SKIP() << "no GL context";
  for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
    const int channels = format == TextureFormat::RGB24 ? 3 : 4;
    // An odd width, so RGB rows are not 4-byte aligned.
    Texture texture(37, 23, format);
    texture.setPixels(patterned(37, 23, channels, 1));
    texture.apply();
    ASSERT_EQ(testutil::readBackTexture(texture).pixels, testutil::rgbaOf(texture.pixels()).pixels);
    // Several rectangles before one bind, one inside another, one at the far corner.
    texture.updateRegion(patterned(37, 23, channels, 2), {3, 2}, {9, 5});
    texture.updateRegion(patterned(37, 23, channels, 3), {4, 3}, {2, 2});
    texture.updateRegion(patterned(37, 23, channels, 4), {30, 18}, {7, 5});
    ASSERT_EQ(testutil::readBackTexture(texture).pixels, testutil::rgbaOf(texture.pixels()).pixels);
    // Many more than are kept apart: they merge, and still land right.
    for (int i = 0; i < 100; ++i) {
      texture.updateRegion(patterned(37, 23, channels, 10 + i), {(i * 5) % 35, (i * 3) % 21},
                           {2, 2});
    }
    ASSERT_EQ(testutil::readBackTexture(texture).pixels, testutil::rgbaOf(texture.pixels()).pixels);
  }
}

TEST_F(TextureRegionTest, ARegionBeforeTheFirstBindOrAfterAResizeUploadsEverything) {
  if (!host_->rendering()) GTEST_SKIP() << "no GL context";
  Texture texture(16, 16, TextureFormat::RGBA32);
  texture.setPixels(patterned(16, 16, 4, 1));
  texture.updateRegion(patterned(16, 16, 4, 2), {0, 0}, {4, 4});  // no GL texture yet
  ASSERT_EQ(testutil::readBackTexture(texture).pixels, texture.pixels().pixels);

  texture.resize(24, 20);
  texture.updateRegion(patterned(24, 20, 4, 3), {2, 2}, {3, 3});
  const Image back = testutil::readBackTexture(texture);
  ASSERT_EQ(back.width, 24);
  EXPECT_EQ(back.pixels, texture.pixels().pixels);
}

}  // namespace
}  // namespace zindelo
