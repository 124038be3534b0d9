#include "platform/devicecam/FrameConverter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace zindelo {
namespace {

// A top-down RGBA frame whose pixels name their place: (x, y, 7, 255), rows `pad` bytes longer.
std::vector<std::uint8_t> namedFrame(int w, int h, int pad) {
  std::size_t stride = static_cast<std::size_t>(w) * 4 + static_cast<std::size_t>(pad);
  std::vector<std::uint8_t> frame(stride * static_cast<std::size_t>(h), 0xEE);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p =
          &frame[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4];
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = 7;
      p[3] = 255;
    }
  }
  return frame;
}

TEST(CameraFrameConverterTest, TurnsFramesUprightAndStoresThemBottomRowFirst) {
  constexpr int w = 5, h = 3, pad = 12;
  // For each turn: which device pixel lands at upright (x, y), counted from the top-left.
  struct Case {
    int rotation;
    std::function<glm::ivec2(int x, int y)> devicePixel;
  };
  const std::vector<Case> cases{
      {0, [](int x, int y) { return glm::ivec2(x, y); }},
      {90, [](int x,
              int y) { return glm::ivec2(y, h - 1 - x); }},  // clockwise: bottom-left to top-left
      {180, [](int x, int y) { return glm::ivec2(w - 1 - x, h - 1 - y); }},
      {270, [](int x, int y) { return glm::ivec2(w - 1 - y, x); }},
  };
  auto frame = namedFrame(w, h, pad);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    FrameGeometry g({w, h}, c.rotation, {1, 1});
    g = FrameGeometry({w, h}, c.rotation, g.uprightSize());
    FrameConverter converter;
    converter.configure(g);
    Image out;
    converter.convert(frame.data(), w * 4 + pad, out);
    ASSERT_EQ(glm::ivec2(out.width, out.height), g.uprightSize());
    for (int y = 0; y < out.height; ++y) {
      for (int x = 0; x < out.width; ++x) {
        const std::uint8_t* p = out.pixel(x, out.height - 1 - y);
        glm::ivec2 expected = c.devicePixel(x, y);
        ASSERT_EQ(glm::ivec2(p[0], p[1]), expected) << "upright " << x << "," << y;
        ASSERT_EQ(p[2], 7);
      }
    }
  }
}

TEST(CameraFrameConverterTest, TakesTheCentreCrop) {
  auto frame = namedFrame(6, 2, 0);
  FrameConverter converter;
  converter.configure(FrameGeometry({6, 2}, 0, {2, 2}));
  Image out;
  converter.convert(frame.data(), 6 * 4, out);
  ASSERT_EQ(out.width, 2);
  ASSERT_EQ(out.height, 2);
  // Top row first in the device frame, bottom row first in the picture.
  EXPECT_EQ(out.pixel(0, 1)[0], 2);
  EXPECT_EQ(out.pixel(1, 1)[0], 3);
  EXPECT_EQ(out.pixel(0, 1)[1], 0);
  EXPECT_EQ(out.pixel(0, 0)[1], 1);
}

TEST(CameraFrameConverterTest, ScalesDownByAveraging) {
  // Four 2 x 2 blocks; each block's pixels are 10, 20, 30, 40 apart in red.
  constexpr int w = 4, h = 4;
  std::vector<std::uint8_t> frame(w * h * 4, 255);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &frame[static_cast<std::size_t>((y * w + x) * 4)];
      int block = (y / 2) * 2 + x / 2, inner = (y % 2) * 2 + x % 2;
      p[0] = static_cast<std::uint8_t>(block * 50 + (inner + 1) * 10);
      p[1] = static_cast<std::uint8_t>(block);
    }
  }
  FrameConverter converter;
  converter.configure(FrameGeometry({w, h}, 0, {2, 2}));
  Image out;
  converter.convert(frame.data(), w * 4, out);
  ASSERT_EQ(out.width, 2);
  // Upright block b at (b % 2, b / 2) from the top-left; rows stored bottom first.
  for (int block = 0; block < 4; ++block) {
    const std::uint8_t* p = out.pixel(block % 2, 1 - block / 2);
    EXPECT_EQ(p[0], block * 50 + 25) << block;
    EXPECT_EQ(p[1], block) << block;
    EXPECT_EQ(p[3], 255);
  }
}

}  // namespace
}  // namespace zindelo
