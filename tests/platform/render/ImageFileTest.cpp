#include "platform/render/ImageFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/AssetLibrary.h"
#include "platform/core/JsonDescription.h"
#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Texture.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes jpegBytes() {
  return FileSystem::readAllBytes(fs::path(ZINDELO_TESTDATA_DIR) / "jpeg/quadrants.jpg").value();
}

Bytes pngBytes() {
  Image image = Image::blank(3, 2, 4);
  image.pixel(0, 0)[0] = 200;
  return PngCodec::encode(image).value();
}

// A literal becomes a string_view that ends at its first zero byte, so test data with a zero
// inside would be cut there.
Bytes text(std::string_view s) {
  return {s.begin(), s.end()};
}

TEST(ImageFileTest, TheBytesTellTheFormat) {
  struct Case {
    const char* what;
    Bytes bytes;
    int width;  // 0: refused
    std::string error;
  };
  // A hex escape takes in every hex digit that follows it, so the text after one must not start
  // with 0 to 9 or a to f; "rubbish" and "PNG" are fine.
  const Case cases[] = {
      {"PNG", pngBytes(), 3, ""},
      {"JPEG", jpegBytes(), 16, ""},
      {"nothing", {}, 0, "not a picture: no data"},
      {"a GIF", text("GIF89a"), 0, "not a PNG or JPEG picture"},
      {"a text file", text("hello"), 0, "not a PNG or JPEG picture"},
      {"a PNG signature and garbage", text("\x89PNG\r\n\x1a\nrubbish"), 0, "PNG data ends early"},
      {"a JPEG start and garbage", text("\xFF\xD8\xFFrubbish"), 0, "bad JPEG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<Image> image = ImageFile::decode(c.bytes);
    if (c.width == 0) {
      ASSERT_FALSE(image.ok());
      // Searching backwards from position 0 can match only at the start, so this is a prefix test
      // and the detail after "bad JPEG" may vary.
      EXPECT_EQ(image.error().rfind(c.error, 0), 0u) << image.error();
    } else {
      ASSERT_TRUE(image.ok()) << image.error();
      EXPECT_EQ(image->width, c.width);
    }
  }
}

TEST(ImageFileTest, DecodeFileGoesByTheBytesNotTheNameAndNamesTheFileInErrors) {
  testutil::TempDir temp{"images"};
  const fs::path jpegNamedPng = temp / "photo.png";
  const fs::path pngNamedJpeg = temp / "photo.jpeg";
  ASSERT_TRUE(FileSystem::writeAllBytes(jpegNamedPng, jpegBytes()));
  ASSERT_TRUE(FileSystem::writeAllBytes(pngNamedJpeg, pngBytes()));
  EXPECT_EQ(ImageFile::decodeFile(jpegNamedPng)->width, 16);
  EXPECT_EQ(ImageFile::decodeFile(pngNamedJpeg)->width, 3);

  fs::create_directory(temp / "folder.png");
  const Bytes cut = jpegBytes();
  ASSERT_TRUE(FileSystem::writeAllBytes(temp / "cut.jpg", std::span(cut.data(), cut.size() / 2)));
  // /dev/zero never reaches an end, so a reader that waited for one would hang here instead of
  // returning an error.
  for (const fs::path& path :
       {temp / "missing.jpg", temp / "folder.png", temp / "cut.jpg", fs::path("/dev/zero")}) {
    SCOPED_TRACE(path);
    const Result<Image> image = ImageFile::decodeFile(path);
    ASSERT_FALSE(image.ok());
    EXPECT_EQ(image.error().rfind(path.string(), 0), 0u) << image.error();
  }
}

TEST(ImageFileTest, TexturesComeFromEncodedBytes) {
  const Result<std::shared_ptr<Texture>> texture = Texture::fromEncoded(jpegBytes(), "picked");
  ASSERT_TRUE(texture.ok()) << texture.error();
  EXPECT_EQ((*texture)->size(), glm::ivec2(16, 16));
  EXPECT_EQ((*texture)->format(), TextureFormat::RGB24);
  EXPECT_EQ((*texture)->name(), "picked");
  // Rows count from the bottom, so y = 12 of 16 is in the upper half.
  EXPECT_GT((*texture)->getPixel(4, 12).r, 0.95f);  // the red quadrant, top-left

  const Bytes cut = jpegBytes();
  // The span only points into the vector, so the bytes need a named owner. A JPEG closes with a
  // two-byte end marker, so even this small cut must be refused.
  const Result<std::shared_ptr<Texture>> broken =
      Texture::fromEncoded(std::span(cut.data(), cut.size() - 2));
  ASSERT_FALSE(broken.ok());
  EXPECT_EQ(broken.error().rfind("bad JPEG", 0), 0u) << broken.error();
}

// Asset textures are found as .png, then .jpg, then .jpeg.
TEST(ImageFileTest, AssetTexturesMayBeJpegFiles) {
  testutil::TempDir temp{"assets"};
  ASSERT_TRUE(FileSystem::createDirectories(temp / "textures"));
  ASSERT_TRUE(FileSystem::writeAllBytes(temp / "textures/a.jpg", jpegBytes()));
  ASSERT_TRUE(FileSystem::writeAllBytes(temp / "textures/b.jpeg", jpegBytes()));
  // c exists in both formats, so its width of 3 below proves that the PNG is preferred.
  ASSERT_TRUE(FileSystem::writeAllBytes(temp / "textures/c.png", pngBytes()));
  ASSERT_TRUE(FileSystem::writeAllBytes(temp / "textures/c.jpg", jpegBytes()));
  AssetLibrary library(temp.path());
  struct Case {
    const char* name;
    int width;
  };
  for (const Case& c : {Case{"textures/a", 16}, Case{"textures/b", 16}, Case{"textures/c", 3}}) {
    SCOPED_TRACE(c.name);
    const Result<std::shared_ptr<Texture>> texture = library.tryLoad<Texture>(c.name);
    ASSERT_TRUE(texture.ok()) << texture.error();
    EXPECT_EQ((*texture)->width(), c.width);
  }
}

// A PNG past the side asked for is shrunk by a whole factor as its rows come, each pixel the
// mean of its box (the last box of a row or column may be smaller), rows still bottom-up.
TEST(ImageFileTest, APngLargerThanAskedIsShrunkByAWholeFactor) {
  Image image = Image::blank(7, 4, 4);  // factor 3 for a side of 3: 3 x 2 out
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 7; ++x) {
      std::uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 30);
      p[1] = static_cast<std::uint8_t>(y * 60);
      p[3] = 255;
    }
  }
  const Result<Image> shrunk = ImageFile::decode(PngCodec::encode(image).value(), 3);
  ASSERT_TRUE(shrunk.ok()) << shrunk.error();
  ASSERT_EQ(shrunk->width, 3);
  ASSERT_EQ(shrunk->height, 2);
  // File rows are top-down: the top box holds image rows 3, 2, 1, the bottom one row 0 alone.
  EXPECT_EQ(shrunk->pixel(0, 1)[0], 30);   // mean of x 0..2
  EXPECT_EQ(shrunk->pixel(2, 1)[0], 180);  // x 6 alone
  EXPECT_EQ(shrunk->pixel(0, 1)[1], 120);  // mean of y 1..3
  EXPECT_EQ(shrunk->pixel(0, 0)[1], 0);    // y 0 alone
  EXPECT_EQ(shrunk->pixel(1, 0)[3], 255);
}

// A sticker or frame picture past Texture::kMaxAssetSide loads scaled down to fit, not refused;
// one within it loads as it is.
TEST(ImageFileTest, AnAssetTexturePastTheAssetLimitLoadsScaledDown) {
  testutil::TempDir temp{"assets"};
  ASSERT_TRUE(FileSystem::createDirectories(temp / "textures"));
  const int wide = Texture::kMaxAssetSide * 2 + 2;
  ASSERT_TRUE(FileSystem::writeAllBytes(temp / "textures/wide.png",
                                        PngCodec::encode(Image::blank(wide, 6, 4)).value()));
  ASSERT_TRUE(FileSystem::writeAllBytes(
      temp / "textures/edge.png",
      PngCodec::encode(Image::blank(Texture::kMaxAssetSide, 2, 3)).value()));
  AssetLibrary library(temp.path());
  auto shrunk = library.tryLoad<Texture>("textures/wide");
  ASSERT_TRUE(shrunk.ok()) << shrunk.error();
  EXPECT_EQ((*shrunk)->width(), (wide + 2) / 3) << "a whole factor of 3 brings it within";
  EXPECT_EQ((*shrunk)->height(), 2);
  auto edge = library.tryLoad<Texture>("textures/edge");
  ASSERT_TRUE(edge.ok()) << edge.error();
  EXPECT_EQ((*edge)->width(), Texture::kMaxAssetSide);
}

// The loaders quote what they were asked for through it: a 700-character texture name that is
// nowhere shows cut, in the failure and in the library's one warning line.
TEST(ImageFileTest, ATexturesFailureQuotesItsNameCut) {
  testutil::TempDir temp{"assets"};
  AssetLibrary library(temp.path());
  const std::string longName = "Resources/Frame/" + std::string(700, 'x');
  Log::setEcho(false);
  LogCapture log;
  auto failed = library.tryLoad<Texture>(longName);
  Log::setEcho(true);
  ASSERT_FALSE(failed);
  EXPECT_LT(failed.error().size(), 2 * kMaxDescriptionLength + temp.path().string().size())
      << failed.error();
  ASSERT_EQ(log.texts(LogLevel::Warning).size(), 1u);
  EXPECT_LT(log.texts(LogLevel::Warning)[0].size(), 400u) << log.texts(LogLevel::Warning)[0];
}

}  // namespace
}  // namespace zindelo
