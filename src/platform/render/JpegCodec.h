#pragma once
// JPEG decode over libjpeg-turbo: baseline and progressive, colour or grey, to RGB8 (a JPEG
// carries no alpha). Pictures come from albums and other apps, so a picture larger than an
// Image may be is refused from its header, before any pixel buffer exists, and a file cut short
// or damaged anywhere is refused rather than shown half grey: the decoder's warnings count as
// errors. A failure gives a Result with the reason; nothing throws. No state is shared, so loader
// threads may decode at the same time.

#include <cstdint>
#include <span>

#include "platform/core/Result.h"
#include "platform/render/Image.h"

namespace zindelo {

class JpegCodec {
 public:
  // FF D8 FF: start of image, then the first marker.
  static bool looksLikeJpeg(std::span<const std::uint8_t> bytes);

  // A picture with a side past `maxSide` is scaled down on the way (by eighths, shape kept), so
  // no buffer of its full size exists.
  static Result<Image> decode(std::span<const std::uint8_t> bytes, int maxSide = Image::kMaxSide);

  // Huffman coding spends at least one bit on every 8 x 8 block's first value, so a file of
  // fewer bytes than this cannot hold a picture of that size: a header that claims more is
  // refused before any buffer exists. (Arithmetic coding, which can pack tighter, is rare.)
  static std::uint64_t leastBytesFor(int width, int height);
};

}  // namespace zindelo
