/*
 * Decodes in two passes over the same bytes: the header gives the size, which is checked before
 * the pixel buffer is allocated, and then the whole picture is written into that buffer. The
 * decoder handle has a single owner, so each early return closes it too.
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

Failure decoderFailure(tjhandle handle) {
  // The library's message is copied into a string here, while the handle it belongs to is still
  // open.
  return failure(std::string("bad JPEG: ") + tjGetErrorStr2(handle));
}

}  // namespace

bool JpegCodec::looksLikeJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

Result<Image> JpegCodec::decode(std::span<const std::uint8_t> bytes) {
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
  // Both limits are needed: 16384 x 16384 passes the side test but is 2^28 pixels, four times the
  // area limit, while 8192 x 8192 is exactly 2^26 and passes.
  if (width > Image::kMaxSide || height > Image::kMaxSide ||
      std::uint64_t(width) * std::uint64_t(height) > Image::kMaxPixels) {
    return failure("JPEG too large: " + std::to_string(width) + " x " + std::to_string(height) +
                   " exceeds the limits of " + std::to_string(Image::kMaxSide) +
                   " pixels a side and " + std::to_string(Image::kMaxPixels >> 20) + " Mpixels");
  }

  // Three channels must match TJPF_RGB below, whose pitch of 0 means rows packed at width * 3
  // bytes.
  Image image{width, height, 3, {}};
  try {
    image.pixels.resize(image.byteSize());
  } catch (const std::bad_alloc&) {
    return failure("JPEG decode: out of memory for " + std::to_string(image.byteSize()) + " bytes");
  }
  // Bottom-up straight from the decoder, as an Image keeps its rows; a warning (data cut short,
  // a damaged stretch) stops the decode instead of leaving grey rows.
  if (tjDecompress2(handle, bytes.data(), bytes.size(), image.pixels.data(), width, 0, height,
                    TJPF_RGB, TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING) != 0) {
    return decoderFailure(handle);
  }
  return image;
}

}  // namespace zindelo
