/*
 * Feeds readImageHeader small byte sequences and checks the format and size it reports, or that it
 * refuses them. One table holds both outcomes, with the JPEG cases built by jpegHead and the PNG
 * ones by the real encoder.
 */
#include "platform/native/ImageHeader.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/PngCodec.h"

namespace zindelo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A JPEG's head: start of image, a fill byte, an APP0 segment, then a baseline frame header.
Bytes jpegHead(std::uint8_t frameMarker, int width, int height) {
  // Sizes are stored high byte first, height before width: 1080 by 1920 gives 07 80 and then 04
  // 38. The APP0 length of 6 counts its own two bytes and the four letters. The frame header
  // claims 17 bytes but stops after the component count, so a reader must be content with the size
  // fields.
  return {0xff,
          0xd8,
          0xff,
          0xff,
          0xe0,
          0x00,
          0x06,
          'J',
          'F',
          'I',
          'F',
          0xff,
          frameMarker,
          0x00,
          0x11,
          0x08,
          static_cast<std::uint8_t>(height >> 8),
          static_cast<std::uint8_t>(height),
          static_cast<std::uint8_t>(width >> 8),
          static_cast<std::uint8_t>(width),
          0x03};
}

TEST(ImageHeaderTest, TellsPngAndJpegPixelSizesAndRefusesTheRest) {
  auto png = *PngCodec::encode(Image::blank(640, 480, 4));
  Bytes text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
  // Goes from the start of image straight to a start of scan, so no frame header comes first.
  Bytes jpegNoFrame{0xff, 0xd8, 0xff, 0xda, 0x00, 0x02};
  Bytes zeroSizedJpeg = jpegHead(0xc0, 0, 480);
  struct Case {
    const char* label;
    Bytes bytes;
    bool ok;
    const char* format;
    int width;
    int height;
  };
  // The marker alone separates the 0xc4 case from the progressive one, as the rest of the bytes
  // are equal. Twenty bytes of PNG end right after the width: 8 of signature, 4 of length, 4 of
  // type and 4 of width.
  const Case cases[] = {
      {"a PNG", png, true, "png", 640, 480},
      {"a baseline JPEG", jpegHead(0xc0, 1080, 1920), true, "jpeg", 1080, 1920},
      {"a progressive JPEG", jpegHead(0xc2, 300, 200), true, "jpeg", 300, 200},
      {"a JPEG whose DHT marker is no frame", jpegHead(0xc4, 300, 200), false, "", 0, 0},
      {"a JPEG without a frame", jpegNoFrame, false, "", 0, 0},
      {"a JPEG of no width", zeroSizedJpeg, false, "", 0, 0},
      {"a PNG cut in its header", Bytes(png.begin(), png.begin() + 20), false, "", 0, 0},
      {"text", text, false, "", 0, 0},
      {"nothing", {}, false, "", 0, 0},
  };
  for (const Case& c : cases) {
    auto header = readImageHeader(c.bytes);
    ASSERT_EQ(header.ok(), c.ok) << c.label << ": " << header.error();
    // A refused header holds no value to compare.
    if (!c.ok) continue;
    EXPECT_EQ(header->format, c.format) << c.label;
    EXPECT_EQ(header->width, c.width) << c.label;
    EXPECT_EQ(header->height, c.height) << c.label;
  }
}

}  // namespace
}  // namespace zindelo
