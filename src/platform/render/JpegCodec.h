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

  static Result<Image> decode(std::span<const std::uint8_t> bytes);
};

}  // namespace zindelo
