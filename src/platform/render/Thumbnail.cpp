/*
 * Works from the destination back: each output pixel maps to a half-open block of source pixels,
 * whose channels are summed separately and divided by the block's pixel count, rounding down.
 */
#include "platform/render/Thumbnail.h"

#include <algorithm>
#include <cstdint>

namespace zindelo {

Image thumbnail(const Image& picture, int maxSide) {
  const int longer = std::max(picture.width, picture.height);
  if (!picture.valid() || maxSide <= 0 || longer <= maxSide) return picture;
  const auto shrink = [&](int side) {
    // The product is taken in 64 bits so a large side cannot overflow, and the floor of 1 keeps
    // thin pictures drawable: 1000x2 at maxSide 100 gives 100x1, not 100x0.
    return std::max(1, static_cast<int>(static_cast<long long>(side) * maxSide / longer));
  };
  Image small = Image::blank(shrink(picture.width), shrink(picture.height), picture.channels);
  const int channels = picture.channels;
  for (int y = 0; y < small.height; ++y) {
    const int y0 = y * picture.height / small.height;
    // Neighbouring blocks share a boundary, so no source row is skipped or counted twice: 5 rows
    // into 2 gives rows 0-1 and 2-4.
    const int y1 = std::max(y0 + 1, (y + 1) * picture.height / small.height);
    for (int x = 0; x < small.width; ++x) {
      const int x0 = x * picture.width / small.width;
      const int x1 = std::max(x0 + 1, (x + 1) * picture.width / small.width);
      std::uint64_t sum[4] = {};
      for (int sy = y0; sy < y1; ++sy) {
        const std::uint8_t* row =
            &picture.pixels[static_cast<std::size_t>(sy) * picture.rowBytes()];
        for (int sx = x0; sx < x1; ++sx) {
          for (int c = 0; c < channels; ++c) sum[c] += row[sx * channels + c];
        }
      }
      const auto count = static_cast<std::uint64_t>(y1 - y0) * static_cast<std::uint64_t>(x1 - x0);
      std::uint8_t* out = &small.pixels[static_cast<std::size_t>(y) * small.rowBytes() +
                                        static_cast<std::size_t>(x) * channels];
      for (int c = 0; c < channels; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / count);
    }
  }
  return small;
}

}  // namespace zindelo
