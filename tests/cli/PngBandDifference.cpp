// For the cli tests that check what a window drew: the mean difference per
// channel between two PNG pictures of one size over a band of pixels, 0
// where they are the same there. The band is given in pixels from the
// top-left, right and bottom edges excluded.
//   png_band_difference A.png B.png LEFT TOP RIGHT BOTTOM
// Prints the mean; exits 1, with the reason, when a file gives no picture,
// the sizes differ or the band is not within them.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/render/PngCodec.h"

namespace {

int refuse(const std::string& why) {
  std::fprintf(stderr, "png_band_difference: %s\n", why.c_str());
  return 1;
}

bool readSide(std::string_view text, int& side) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  using zindelo::Image;
  using zindelo::PngCodec;
  if (argc != 7) return refuse("usage: png_band_difference A.png B.png LEFT TOP RIGHT BOTTOM");
  int left = 0, top = 0, right = 0, bottom = 0;
  if (!readSide(argv[3], left) || !readSide(argv[4], top) || !readSide(argv[5], right) ||
      !readSide(argv[6], bottom)) {
    return refuse("the band's edges are whole numbers of pixels");
  }
  auto a = PngCodec::decodeFile(argv[1]);
  if (!a) return refuse(a.error());
  auto b = PngCodec::decodeFile(argv[2]);
  if (!b) return refuse(b.error());
  if (a->width != b->width || a->height != b->height) {
    return refuse(std::to_string(a->width) + " x " + std::to_string(a->height) + " and " +
                  std::to_string(b->width) + " x " + std::to_string(b->height) +
                  " are not of one size");
  }
  if (left < 0 || top < 0 || right > a->width || bottom > a->height || left >= right ||
      top >= bottom) {
    return refuse("the band is not within the pictures");
  }
  double total = 0;
  for (int y = top; y < bottom; ++y) {
    // Image rows count from the bottom.
    const int row = a->height - 1 - y;
    for (int x = left; x < right; ++x) {
      const std::uint8_t* p = a->pixel(x, row);
      const std::uint8_t* q = b->pixel(x, row);
      for (int c = 0; c < 3; ++c) total += std::abs(p[c] - q[c]);
    }
  }
  const double count = 3.0 * (right - left) * (bottom - top);
  std::printf("%.4f\n", total / count);
  return 0;
}
