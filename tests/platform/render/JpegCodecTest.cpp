#include "platform/render/JpegCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/FileSystem.h"
#include "support/FaultFiles.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes jpegFile(const char* name) {
  return FileSystem::readAllBytes(fs::path(ZINDELO_TESTDATA_DIR) / "jpeg" / name).value();
}

struct Rgb {
  int r, g, b;
};

// The middle of each 8 x 8 quadrant of the test pictures; y counts from the bottom row.
struct Quadrant {
  const char* name;
  int x, y;
  Rgb colour;
};
const Quadrant kQuadrants[] = {
    {"top-left red", 4, 12, {255, 0, 0}},
    {"top-right green", 12, 12, {0, 255, 0}},
    {"bottom-left blue", 4, 4, {0, 0, 255}},
    {"bottom-right white", 12, 4, {255, 255, 255}},
};

Rgb at(const Image& image, int x, int y) {
  const std::uint8_t* p = image.pixel(x, y);
  return {p[0], p[1], p[2]};
}

TEST(JpegCodecTest, ColourFilesDecodeToTheirPixelsWithRowZeroAtTheBottom) {
  struct Case {
    const char* file;
    int tolerance;  // JPEG is lossy; subsampled chroma smears most
  };
  for (const Case& c : {Case{"quadrants.jpg", 4}, Case{"quadrants_progressive.jpg", 24}}) {
    SCOPED_TRACE(c.file);
    const Result<Image> image = JpegCodec::decode(jpegFile(c.file));
    ASSERT_TRUE(image.ok()) << image.error();
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 16);
    EXPECT_EQ(image->channels, 3);
    ASSERT_TRUE(image->valid());
    for (const Quadrant& q : kQuadrants) {
      const Rgb got = at(*image, q.x, q.y);
      EXPECT_NEAR(got.r, q.colour.r, c.tolerance) << q.name;
      EXPECT_NEAR(got.g, q.colour.g, c.tolerance) << q.name;
      EXPECT_NEAR(got.b, q.colour.b, c.tolerance) << q.name;
    }
  }
}

TEST(JpegCodecTest, AGreyFileDecodesToEqualChannelsInTheOrderOfBrightness) {
  const Result<Image> image = JpegCodec::decode(jpegFile("quadrants_grey.jpg"));
  ASSERT_TRUE(image.ok()) << image.error();
  ASSERT_EQ(image->channels, 3);
  std::vector<int> grey;
  for (const Quadrant& q : kQuadrants) {
    const Rgb got = at(*image, q.x, q.y);
    EXPECT_EQ(got.r, got.g) << q.name;
    EXPECT_EQ(got.g, got.b) << q.name;
    grey.push_back(got.r);
  }
  // Whatever the luma weights: white over green over red over blue.
  EXPECT_GT(grey[3], grey[1]);
  EXPECT_GT(grey[1], grey[0]);
  EXPECT_GT(grey[0], grey[2]);
}

// A picked photo may be anything another app wrote; a kind we cannot show is an error, not a
// crash or a wrong picture.
TEST(JpegCodecTest, ACmykFileIsRefusedWithAReason) {
  const Result<Image> image = JpegCodec::decode(jpegFile("quadrants_cmyk.jpg"));
  ASSERT_FALSE(image.ok());
  EXPECT_EQ(image.error().rfind("bad JPEG: ", 0), 0u) << image.error();
}

TEST(JpegCodecTest, EveryTruncationIsRefused) {
  const Bytes whole = jpegFile("quadrants.jpg");
  ASSERT_TRUE(JpegCodec::decode(whole).ok());
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const Result<Image> result = JpegCodec::decode(std::span(whole.data(), size));
    EXPECT_FALSE(result.ok()) << "cut at " << size;
  }
}

// No checksum guards a JPEG, so a damaged byte may still decode; it must never crash, and what
// decodes is a whole picture within the limits.
TEST(JpegCodecTest, ChangedBytesDecodeWholeOrAreRefused) {
  const Bytes whole = jpegFile("quadrants_progressive.jpg");
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (std::uint8_t flip : {std::uint8_t{0x01}, std::uint8_t{0xFF}}) {
      Bytes changed = whole;
      changed[at] ^= flip;
      const Result<Image> result = JpegCodec::decode(changed);
      if (result.ok()) EXPECT_TRUE(result->valid()) << "byte " << at << " ^ " << int(flip);
    }
  }
}

TEST(JpegCodecTest, GarbageIsRefused) {
  std::vector<Bytes> garbage = {{}, {0xFF, 0xD8, 0xFF}, {0xFF, 0xD8, 0xFF, 0xE0, 0, 0}};
  Bytes noise(4096);
  std::srand(12);
  for (auto& byte : noise) byte = static_cast<std::uint8_t>(std::rand());
  noise[0] = 0xFF, noise[1] = 0xD8, noise[2] = 0xFF;
  garbage.push_back(noise);
  for (const Bytes& bytes : garbage) {
    SCOPED_TRACE(bytes.size());
    const Result<Image> result = JpegCodec::decode(bytes);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error().empty());
  }
}

// The frame header's height and width, as the file stands (big-endian, after FF C0, the length
// and the precision byte).
Bytes withSize(Bytes jpeg, int width, int height) {
  const std::uint8_t frame[] = {0xFF, 0xC0};
  auto sof = std::search(jpeg.begin(), jpeg.end(), std::begin(frame), std::end(frame));
  EXPECT_NE(sof, jpeg.end());
  const auto offset = static_cast<std::size_t>(sof - jpeg.begin());
  jpeg[offset + 5] = static_cast<std::uint8_t>(height >> 8);
  jpeg[offset + 6] = static_cast<std::uint8_t>(height);
  jpeg[offset + 7] = static_cast<std::uint8_t>(width >> 8);
  jpeg[offset + 8] = static_cast<std::uint8_t>(width);
  return jpeg;
}

TEST(JpegCodecTest, AHeaderPastTheLimitsIsRefusedFromTheHeader) {
  struct Case {
    int width, height;
    bool tooLarge;
  };
  const Case cases[] = {
      {Image::kMaxSide + 1, 16, true},
      {16, Image::kMaxSide + 1, true},
      {Image::kMaxSide, 4097, true},  // one row more than 64 Mpixels
      {Image::kMaxSide, 16, false},   // allowed: fails later, on the missing data
  };
  const Bytes jpeg = jpegFile("quadrants.jpg");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const Result<Image> result = JpegCodec::decode(withSize(jpeg, c.width, c.height));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().rfind("JPEG too large", 0) == 0, c.tooLarge) << result.error();
  }
}

// A header claiming more 8 x 8 blocks than the file has bits is refused before the picture's
// buffer exists: the 694-byte fault file claims 8000 x 8000 (192 MB of pixels).
TEST(JpegCodecTest, AHeaderTheFileCannotHoldIsRefusedBeforeDecoding) {
  const Bytes lying =
      FileSystem::readAllBytes(testutil::faultFile("lying_sof_8000x8000.jpg")).value();
  ASSERT_LT(lying.size(), JpegCodec::leastBytesFor(8000, 8000));
  const Result<Image> result = JpegCodec::decode(lying);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(),
            "JPEG refused: its header claims 8000 x 8000 pixels, which 694 bytes cannot hold (the "
            "file is cut short or its header is false)");
  EXPECT_EQ(JpegCodec::leastBytesFor(16, 16), 1u) << "four blocks";
  EXPECT_EQ(JpegCodec::leastBytesFor(8000, 8000), 125000u);
}

// Past the side limit asked for, the decoder scales by eighths as it goes, shape kept.
TEST(JpegCodecTest, APictureLargerThanAskedIsScaledDownOnTheWay) {
  const Result<Image> image = JpegCodec::decode(jpegFile("quadrants.jpg"), 8);
  ASSERT_TRUE(image.ok()) << image.error();
  EXPECT_EQ(image->width, 8);
  EXPECT_EQ(image->height, 8);
  for (const Quadrant& q : kQuadrants) {
    const Rgb got = at(*image, q.x / 2, q.y / 2);
    EXPECT_NEAR(got.r, q.colour.r, 8) << q.name;
    EXPECT_NEAR(got.g, q.colour.g, 8) << q.name;
    EXPECT_NEAR(got.b, q.colour.b, 8) << q.name;
  }
}

}  // namespace
}  // namespace zindelo
