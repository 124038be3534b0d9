/*
 * Turns JPEG bytes into a bottom-up RGB Image through TurboJPEG. The decode reads the header first
 * and checks the claimed size against the image limits and the data's length, then picks an output
 * scale, so pixel memory is allocated only once those checks pass. Failures come back as messages
 * in the Result, and the decoder handle is freed on every return.
 */
#include "platform/render/JpegCodec.h"

#include <turbojpeg.h>

#include <memory>
#include <new>
#include <string>

namespace zindelo {

namespace {

struct HandleCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using Decoder = std::unique_ptr<void, HandleCloser>;

Failure failure(std::string error) {
  return Failure{std::move(error)};
}

// The text belongs to the handle, so it is copied into the message while the decoder is still
// alive.
Failure decoderFailure(tjhandle handle) {
  return failure(std::string("bad JPEG: ") + tjGetErrorStr2(handle));
}

}  // namespace

bool JpegCodec::looksLikeJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Counts one bit per 8 x 8 block, rounding up partial blocks and the last byte: 1920 x 1080 gives
// 240 * 135 = 32400 blocks, so 4050 bytes.
std::uint64_t JpegCodec::leastBytesFor(int width, int height) {
  const std::uint64_t blocks = ((std::uint64_t(width) + 7) / 8) * ((std::uint64_t(height) + 7) / 8);
  return (blocks + 7) / 8;
}

Result<Image> JpegCodec::decode(std::span<const std::uint8_t> bytes, int maxSide) {
  if (bytes.empty()) return failure("not a JPEG: no data");
  Decoder decoder(tjInitDecompress());
  if (!decoder) return failure("JPEG decode: cannot set up the decoder");
  tjhandle handle = decoder.get();

  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(handle, bytes.data(), bytes.size(), &width, &height, &subsampling,
                          &colorspace) != 0) {
    return decoderFailure(handle);
  }
  // Judged at full size, even if the picture would be scaled down. The product needs its own test:
  // 16384 x 16384 passes both sides but has four times the pixels allowed.
  if (width > Image::kMaxSide || height > Image::kMaxSide ||
      std::uint64_t(width) * std::uint64_t(height) > Image::kMaxPixels) {
    return failure("JPEG too large: " + std::to_string(width) + " x " + std::to_string(height) +
                   " exceeds the limits of " + std::to_string(Image::kMaxSide) +
                   " pixels a side and " + std::to_string(Image::kMaxPixels >> 20) + " Mpixels");
  }
  if (leastBytesFor(width, height) > bytes.size()) {
    return failure("JPEG refused: its header claims " + std::to_string(width) + " x " +
                   std::to_string(height) + " pixels, which " + std::to_string(bytes.size()) +
                   " bytes cannot hold (the file is cut short or its header is false)");
  }
  // The decoder scales by eighths as it goes: the largest scale that fits costs no full-size
  // buffer.
  int scalingCount = 0;
  const tjscalingfactor* factors = tjGetScalingFactors(&scalingCount);
  int outWidth = width, outHeight = height;
  if (width > maxSide || height > maxSide) {
    outWidth = outHeight = 0;
    for (int i = 0; factors && i < scalingCount; ++i) {
      // With maxSide 1024, 4000 x 3000 fits at 2/8 as 1000 x 750, while 3/8 gives 1500 and is
      // passed over.
      const int w = TJSCALED(width, factors[i]), h = TJSCALED(height, factors[i]);
      if (w <= maxSide && h <= maxSide && w > outWidth) {
        outWidth = w;
        outHeight = h;
      }
    }
    if (outWidth == 0) {
      return failure("JPEG too large: " + std::to_string(width) + " x " + std::to_string(height) +
                     " cannot be scaled to " + std::to_string(maxSide) + " pixels a side");
    }
  }

  // Three channels, tightly packed, match the TJPF_RGB format and the zero pitch given to the
  // decoder below.
  Image image{outWidth, outHeight, 3, {}};
  try {
    image.pixels.resize(image.byteSize());
  } catch (const std::bad_alloc&) {
    return failure("JPEG decode: out of memory for " + std::to_string(image.byteSize()) + " bytes");
  }
  // Bottom-up straight from the decoder, as an Image keeps its rows; a warning (data cut short,
  // a damaged stretch) stops the decode instead of leaving grey rows.
  if (tjDecompress2(handle, bytes.data(), bytes.size(), image.pixels.data(), outWidth, 0, outHeight,
                    TJPF_RGB, TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING) != 0) {
    return decoderFailure(handle);
  }
  return image;
}

}  // namespace zindelo
