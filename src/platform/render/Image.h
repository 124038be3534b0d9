#pragma once
// A CPU picture of 8-bit channels, RGB or RGBA, tightly packed. Rows follow
// the texture convention: row 0 is the BOTTOM row, so an image uploads to a
// texture without a flip. Image files are top-down; the codecs flip.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zindelo {

struct Image {
  // The largest picture a decoder makes: each side, and width times height.
  static constexpr int kMaxSide = 16384;
  static constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;  // 64 Mpixels

  int width = 0;
  int height = 0;
  int channels = 0;  // 3 = RGB8, 4 = RGBA8
  std::vector<std::uint8_t> pixels;

  // A zero-filled image. Nonsense arguments give an image valid() refuses.
  static Image blank(int width, int height, int channels) {
    Image image{width, height, channels, {}};
    if (width > 0 && height > 0 && channels > 0) image.pixels.resize(image.byteSize());
    return image;
  }

  std::size_t rowBytes() const {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  }
  std::size_t byteSize() const { return rowBytes() * static_cast<std::size_t>(height); }

  // Positive size, 3 or 4 channels and a buffer of exactly that many bytes.
  bool valid() const {
    return width > 0 && height > 0 && (channels == 3 || channels == 4) &&
           pixels.size() % rowBytes() == 0 &&
           pixels.size() / rowBytes() == static_cast<std::size_t>(height);
  }

  // y counts from the bottom row. No bounds check: callers stay inside.
  std::span<std::uint8_t> row(int y) {
    return {pixels.data() + static_cast<std::size_t>(y) * rowBytes(), rowBytes()};
  }
  std::span<const std::uint8_t> row(int y) const {
    return {pixels.data() + static_cast<std::size_t>(y) * rowBytes(), rowBytes()};
  }
  std::uint8_t* pixel(int x, int y) {
    return row(y).data() + static_cast<std::size_t>(x) * static_cast<std::size_t>(channels);
  }
  const std::uint8_t* pixel(int x, int y) const {
    return row(y).data() + static_cast<std::size_t>(x) * static_cast<std::size_t>(channels);
  }
};

}  // namespace zindelo
