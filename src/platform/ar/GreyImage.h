#pragma once
// An 8-bit single-channel picture, rows top-down (as image files and the
// matcher read them, unlike render's bottom-up Image).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zindelo {

struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  static GreyImage blank(int width, int height) {
    GreyImage image{width, height, {}};
    if (width > 0 && height > 0) {
      image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    }
    return image;
  }
  bool valid() const {
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  }
};

}  // namespace zindelo
