/*
 * Tells PNG from JPEG by the leading bytes, then reads the pixel size from the place each format
 * keeps it. Both readers check that the bytes reach far enough before reading, and both pass their
 * numbers through sized(), which refuses a zero or huge side.
 */
#include "platform/native/ImageHeader.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace zindelo {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<std::uint8_t, 4> kIhdr{'I', 'H', 'D', 'R'};

// Each step shifts the value up one byte and adds the next: 0x02 0x80 gives 2 * 256 + 128 = 640.
// The caller must have checked that at + count is within the bytes, and count may be at most 4.
std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

Result<ImageHeader> sized(std::string format, std::uint32_t width, std::uint32_t height) {
  // Keeps both sides within int, so the casts below lose nothing.
  constexpr std::uint32_t kLargest = 1u << 30;
  if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
    return Failure{"the " + format + " header gives no usable pixel size"};
  }
  return ImageHeader{std::move(format), static_cast<int>(width), static_cast<int>(height)};
}

// The first chunk of a PNG is IHDR: width and height, 4 bytes each, big-endian.
Result<ImageHeader> readPng(std::span<const std::uint8_t> bytes) {
  // The signature takes 8 bytes, the chunk's length and type 8, width and height 8: 24 in all. The
  // type follows the 4-byte length, hence offset 12.
  constexpr std::size_t kIhdrEnd = 8 + 8 + 8;
  if (bytes.size() < kIhdrEnd || !std::equal(kIhdr.begin(), kIhdr.end(), bytes.begin() + 12)) {
    return Failure{"the PNG file has no header chunk"};
  }
  return sized("png", bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4));
}

// Walks the marker segments to the first start-of-frame, which holds the pixel size.
Result<ImageHeader> readJpeg(std::span<const std::uint8_t> bytes) {
  // Skips the two start-of-image bytes that readImageHeader() has already matched.
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xff) return Failure{"the JPEG file's markers are broken"};
    std::uint8_t marker = bytes[at + 1];
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length follows
      at += 2;
      continue;
    }
    if (marker == 0xd9 || marker == 0xda) break;  // end of image, or pixels before any frame
    std::size_t length = bigEndian(bytes, at + 2, 2);
    if (length < 2) return Failure{"the JPEG file's markers are broken"};
    // These three codes lie in the start-of-frame range but carry no frame: 0xc4 holds Huffman
    // tables, 0xc8 is reserved and 0xcc sets arithmetic coding.
    bool startOfFrame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (startOfFrame) {
      // After the marker and length come one byte of sample precision, the height at 5 and the
      // width at 7, so the size ends at 9. Height comes first in the file, so the two reads are
      // swapped for sized().
      if (at + 9 > bytes.size()) break;
      return sized("jpeg", bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2));
    }
    // The length counts its own two bytes but not the marker's: a segment at 2 with length 16 puts
    // the next marker at 20.
    at += 2 + length;
  }
  return Failure{"the JPEG file has no frame header"};
}

}  // namespace

Result<ImageHeader> readImageHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= kPngSignature.size() &&
      std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
    return readPng(bytes);
  }
  if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
    return readJpeg(bytes);
  }
  return Failure{"not a PNG or JPEG image"};
}

}  // namespace zindelo
