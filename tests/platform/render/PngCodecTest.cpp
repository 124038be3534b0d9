#include "platform/render/PngCodec.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/AssetLibrary.h"
#include "platform/render/Texture.h"
#include "support/TempDir.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

fs::path pngDir() {
  return fs::path(ZINDELO_TESTDATA_DIR) / "png";
}

Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> pngFilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry);
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::uint32_t readBE32(const Bytes& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

void appendBE32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void appendChunk(Bytes& out, const char (&type)[5], const Bytes& body) {
  appendBE32(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  appendBE32(out, crc32(out.data() + typeAt, out.size() - typeAt));
}

// A hand-made PNG whose image data is `scanlines` (filter bytes included)
// in stored deflate blocks, so tests can write any header and rows with
// every checksum right and reach the decoder's deeper checks.
Bytes handMadePng(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth,
                  std::uint8_t colorType, const Bytes& scanlines) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  appendBE32(ihdr, width);
  appendBE32(ihdr, height);
  ihdr.insert(ihdr.end(), {bitDepth, colorType, 0, 0, 0});
  appendChunk(png, "IHDR", ihdr);

  Bytes zlib = {0x78, 0x01};
  const std::size_t blockMax = 65535;
  std::size_t at = 0;
  do {
    const std::size_t size = std::min(blockMax, scanlines.size() - at);
    const bool last = at + size == scanlines.size();
    zlib.insert(zlib.end(),
                {std::uint8_t(last ? 1 : 0), std::uint8_t(size), std::uint8_t(size >> 8),
                 std::uint8_t(~size), std::uint8_t(~size >> 8)});
    zlib.insert(zlib.end(), scanlines.begin() + at, scanlines.begin() + at + size);
    at += size;
  } while (at < scanlines.size());
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : scanlines) a = (a + byte) % 65521, b = (b + a) % 65521;
  appendBE32(zlib, b << 16 | a);
  appendChunk(png, "IDAT", zlib);
  appendChunk(png, "IEND", {});
  return png;
}

// What a header alone may claim (the fault from the field): a valid signature and an IHDR for
// `width` x `height` RGBA, then the start of the image data, cut short after `dataBytes` bytes of
// it, in an IDAT whose length and CRC are right; nothing follows. 69 bytes for 24 bytes of data.
Bytes forgedHeaderPng(std::uint32_t width, std::uint32_t height, std::size_t dataBytes = 24) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  appendBE32(ihdr, width);
  appendBE32(ihdr, height);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  appendChunk(png, "IHDR", ihdr);
  // A zlib header and one stored block's start, its bytes running out long before its length.
  Bytes data = {0x78, 0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00};
  while (data.size() < dataBytes) data.push_back(0);
  data.resize(dataBytes);
  appendChunk(png, "IDAT", data);
  return png;
}

fs::path writeFile(const testutil::TempDir& folder, const fs::path& relative, const Bytes& bytes) {
  return folder.write(relative, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// What the file's header says the decode must give.
struct Header {
  int width = 0;
  int height = 0;
  int channels = 0;  // 4 when the file has an alpha channel or tRNS
};

Header headerOf(const Bytes& png) {
  Header header{int(readBE32(png, 16)), int(readBE32(png, 20)), 3};
  const std::uint8_t colorType = png[25];
  bool alpha = colorType == 4 || colorType == 6;
  for (std::size_t at = 8; at + 8 <= png.size();) {
    const std::uint32_t length = readBE32(png, at);
    if (std::equal(png.begin() + at + 4, png.begin() + at + 8, "tRNS")) alpha = true;
    at += 12 + std::size_t{length};
  }
  header.channels = alpha ? 4 : 3;
  return header;
}

// Smooth ramps with hash noise and an alpha that spans 0 to 255.
Image testImage(int width, int height, int channels) {
  Image image = Image::blank(width, height, channels);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.pixel(x, y);
      const std::uint32_t hash = (std::uint32_t(x) * 73856093u) ^ (std::uint32_t(y) * 19349663u);
      for (int c = 0; c < channels; ++c) {
        p[c] = std::uint8_t(x * 7 + y * 3 + c * 50 + int(hash >> (c * 4) & 7));
      }
    }
  }
  return image;
}

void expectSameImage(const Image& actual, const Image& expected) {
  ASSERT_EQ(actual.width, expected.width);
  ASSERT_EQ(actual.height, expected.height);
  ASSERT_EQ(actual.channels, expected.channels);
  EXPECT_TRUE(actual.pixels == expected.pixels);
}

TEST(PngCodecTest, EveryTestFileDecodesOrIsRefused) {
  enum class Expect { Decode, Refuse, Either };
  const struct {
    const char* folder;
    Expect expect;
  } folders[] = {
      {"suite", Expect::Decode},         {"suite/interlaced", Expect::Decode},
      {"more", Expect::Decode},          {"more/png-3", Expect::Decode},
      {"more/badpal", Expect::Either},  // out-of-range palette indices
      {"more/crashers", Expect::Refuse},
  };
  for (const auto& folder : folders) {
    const auto files = pngFilesIn(pngDir() / folder.folder);
    ASSERT_FALSE(files.empty()) << folder.folder;
    for (const auto& path : files) {
      SCOPED_TRACE(path.string());
      const Bytes bytes = readFile(path);
      const Result<Image> fromMemory = PngCodec::decode(bytes);
      const Result<Image> fromFile = PngCodec::decodeFile(path);

      EXPECT_EQ(fromMemory.ok(), fromMemory.error().empty());
      EXPECT_EQ(fromFile.ok(), fromFile.error().empty());
      // Memory and stream sources run different read paths in the library.
      ASSERT_EQ(fromMemory.ok(), fromFile.ok()) << fromMemory.error() << " / " << fromFile.error();
      if (folder.expect == Expect::Decode) {
        EXPECT_TRUE(fromMemory.ok()) << fromMemory.error();
      } else if (folder.expect == Expect::Refuse) {
        EXPECT_FALSE(fromMemory.ok());
      }
      if (!fromMemory.ok()) {
        EXPECT_NE(fromFile.error().find(path.string()), std::string::npos) << fromFile.error();
        continue;
      }

      const Image& image = *fromMemory;
      const Header header = headerOf(bytes);
      EXPECT_TRUE(image.valid());
      EXPECT_EQ(image.width, header.width);
      EXPECT_EQ(image.height, header.height);
      EXPECT_EQ(image.channels, header.channels);
      expectSameImage(*fromFile, image);
    }
  }
}

TEST(PngCodecTest, KnownPixelsWithRowZeroAtTheBottom) {
  // fromTop counts rows as the file stores them; the image has them flipped.
  const struct {
    const char* file;
    int x, fromTop;
    std::array<int, 4> rgba;  // alpha ignored for 3-channel images
  } cases[] = {
      {"suite/basn2c08.png", 0, 0, {255, 255, 255, 0}},  // RGB8
      {"suite/basn2c08.png", 0, 31, {31, 31, 31, 0}},
      {"suite/basn2c08.png", 5, 17, {218, 255, 255, 0}},
      {"suite/basn6a08.png", 0, 0, {255, 0, 8, 0}},  // RGBA8
      {"suite/basn6a08.png", 0, 31, {0, 32, 255, 0}},
      {"suite/basn6a08.png", 20, 9, {224, 255, 6, 164}},
      {"suite/basn3p08.png", 5, 17, {255, 139, 17, 0}},  // palette
      {"suite/basn3p08.png", 0, 31, {255, 254, 254, 0}},
      {"suite/basn0g04.png", 31, 31, {238, 238, 238, 0}},  // 4-bit gray, scaled
      {"suite/basn0g04.png", 5, 17, {85, 85, 85, 0}},
      {"suite/basn0g16.png", 20, 9, {198, 198, 198, 0}},   // 16-bit gray, high byte
      {"suite/basn2c16.png", 5, 17, {214, 115, 0, 0}},     // 16-bit RGB
      {"suite/basn4a08.png", 5, 17, {115, 115, 115, 41}},  // gray + alpha
      {"suite/ftbrn2c08.png", 3, 3, {255, 255, 255, 0}},   // tRNS colour key hit
      {"suite/ftbrn2c08.png", 5, 17, {0, 177, 0, 255}},    // and missed
      {"suite/ftbbn3p08.png", 3, 3, {255, 255, 255, 0}},   // palette tRNS
      {"suite/ftbbn3p08.png", 16, 16, {158, 158, 158, 255}},
      {"more/gray-8-tRNS.png", 0, 0, {1, 1, 1, 0}},  // gray tRNS
      {"more/gray-8-tRNS.png", 31, 0, {32, 32, 32, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " x " + std::to_string(c.x) + " row from top " +
                 std::to_string(c.fromTop));
    const Result<Image> result = PngCodec::decodeFile(pngDir() / c.file);
    ASSERT_TRUE(result.ok()) << result.error();
    const Image& image = *result;
    const std::uint8_t* p = image.pixel(c.x, image.height - 1 - c.fromTop);
    for (int channel = 0; channel < image.channels; ++channel) {
      EXPECT_EQ(p[channel], c.rgba[channel]) << "channel " << channel;
    }
  }
}

// A sticker named by a pipe with no writer, a device or a folder is refused at once, not waited on.
TEST(PngCodecTest, OnlyARegularFileIsDecoded) {
  testutil::TempDir temp;
  const fs::path pipe = temp.path() / "sticker.png";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const fs::path& path : {pipe, fs::path("/dev/zero"), temp.path()}) {
    SCOPED_TRACE(path);
    const Result<Image> result = PngCodec::decodeFile(path);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find(path.string() + ": not a readable file"), std::string::npos)
        << result.error();
  }
}

TEST(PngCodecTest, InterlacedFilesEqualTheirTwins) {
  int pairs = 0;
  for (const char* folder : {"suite", "suite/interlaced"}) {
    for (const auto& interlaced : pngFilesIn(pngDir() / folder)) {
      const std::string name = interlaced.filename().string();
      const fs::path twin = pngDir() / "suite" / name.substr(1);
      if (name[0] != 'i' || !fs::exists(twin)) continue;
      SCOPED_TRACE(interlaced.string());
      const Result<Image> a = PngCodec::decodeFile(interlaced);
      const Result<Image> b = PngCodec::decodeFile(twin);
      ASSERT_TRUE(a.ok() && b.ok()) << a.error() << b.error();
      expectSameImage(*a, *b);
      ++pairs;
    }
  }
  EXPECT_GE(pairs, 30);
}

TEST(PngCodecTest, EncodeWritesTheTopRowFirst) {
  Image image = Image::blank(3, 2, 3);
  for (int i = 0; i < 9; ++i) {
    image.row(0)[i] = std::uint8_t(1 + i);    // bottom
    image.row(1)[i] = std::uint8_t(101 + i);  // top
  }
  // Level 0 and no filter leave each row in the file as a 0 byte and its pixels.
  const Result<Bytes> result =
      PngCodec::encode(image, {.compressionLevel = 0, .filter = PngFilter::None});
  ASSERT_TRUE(result.ok()) << result.error();
  auto find = [&](int first) {
    Bytes row = {0};
    for (int i = 0; i < 9; ++i) row.push_back(std::uint8_t(first + i));
    return std::search(result->begin(), result->end(), row.begin(), row.end());
  };
  ASSERT_NE(find(101), result->end());
  ASSERT_NE(find(1), result->end());
  EXPECT_LT(find(101), find(1));
}

TEST(PngCodecTest, EncodeThenDecodeGivesTheSamePixels) {
  const struct {
    int channels;
    PngEncodeOptions options;
  } cases[] = {
      {3, {}},
      {4, {}},
      {3, {0, PngFilter::None, PngMatching::Full}},
      {4, {9, PngFilter::Paeth, PngMatching::Full}},
      {3, {6, PngFilter::Adaptive, PngMatching::Runs}},
      {4, {1, PngFilter::Sub, PngMatching::Runs}},
      {3, {1, PngFilter::Average, PngMatching::Full}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("channels " + std::to_string(c.channels) + " level " +
                 std::to_string(c.options.compressionLevel) + " filter " +
                 std::to_string(int(c.options.filter)));
    // An odd width keeps rows from lining up with any word size.
    const Image image = testImage(37, 23, c.channels);
    const Result<Bytes> encoded = PngCodec::encode(image, c.options);
    ASSERT_TRUE(encoded.ok()) << encoded.error();
    const Result<Image> decoded = PngCodec::decode(*encoded);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    expectSameImage(*decoded, image);
  }
}

TEST(PngCodecTest, EncodeRefusesInvalidInput) {
  const Image good = testImage(4, 3, 3);
  auto with = [&](auto change) {
    Image image = good;
    change(image);
    return image;
  };
  const struct {
    const char* name;
    Image image;
    PngEncodeOptions options;
  } cases[] = {
      {"empty", Image{}, {}},
      {"two channels", Image::blank(4, 3, 2), {}},
      {"five channels", Image::blank(4, 3, 5), {}},
      {"negative width", with([](Image& i) { i.width = -4; }), {}},
      {"zero height", with([](Image& i) { i.height = 0; }), {}},
      {"buffer short", with([](Image& i) { i.pixels.pop_back(); }), {}},
      {"buffer long", with([](Image& i) { i.pixels.push_back(0); }), {}},
      {"level 10", good, {.compressionLevel = 10}},
      {"level -1", good, {.compressionLevel = -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<Bytes> result = PngCodec::encode(c.image, c.options);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error().empty());
  }
}

TEST(PngCodecTest, SizeLimits) {
  // Each refused header sits over four bytes of image data, so only a check
  // of the header itself answers "too large"; a decoder that sized its
  // buffer first would fail later with another error, or run out of memory.
  const struct {
    std::uint32_t width, height;
  } refused[] = {
      {16385, 1},   {1, 16385},     {16384, 4097},
      {8193, 8192}, {16384, 16384}, {0x7FFFFFFFu, 0x7FFFFFFFu},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const Result<Image> result =
        PngCodec::decode(handMadePng(c.width, c.height, 8, 2, {0, 1, 2, 3}));
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find("too large"), std::string::npos) << result.error();
  }
  // The longest sides still allowed.
  for (const Image& image : {testImage(16384, 1, 3), testImage(1, 16384, 4)}) {
    SCOPED_TRACE(std::to_string(image.width) + " x " + std::to_string(image.height));
    const Result<Image> result = PngCodec::decode(PngCodec::encode(image).value());
    ASSERT_TRUE(result.ok()) << result.error();
    expectSameImage(*result, image);
  }
}

TEST(PngCodecTest, EveryTruncationIsRefused) {
  // gAMA and sBIT before the palette: cuts land in ancillary, critical and
  // image chunks alike.
  const Bytes whole = readFile(pngDir() / "suite/basn3p02.png");
  ASSERT_TRUE(PngCodec::decode(whole).ok());
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const Result<Image> result = PngCodec::decode(std::span(whole.data(), size));
    EXPECT_FALSE(result.ok()) << "cut at " << size;
    EXPECT_FALSE(result.error().empty()) << "cut at " << size;
  }
}

TEST(PngCodecTest, EveryChangedByteIsRefused) {
  // Every byte lies under the signature, a length or a CRC, so each change
  // must be caught, including in ancillary chunks the library would
  // otherwise drop quietly.
  const Bytes whole = readFile(pngDir() / "suite/basn3p02.png");
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (int flip : {0x01, 0x80}) {
      Bytes changed = whole;
      changed[at] = std::uint8_t(changed[at] ^ flip);
      EXPECT_FALSE(PngCodec::decode(changed).ok()) << "byte " << at << " ^ " << flip;
    }
  }
}

TEST(PngCodecTest, MalformedDataIsRefused) {
  Bytes noise(4096);
  std::uint32_t seed = 7;
  for (auto& byte : noise) byte = std::uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
  Bytes signatureThenNoise = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  signatureThenNoise.insert(signatureThenNoise.end(), noise.begin(), noise.end());
  // 2 x 2 RGB rows: a filter byte and six samples each.
  const Bytes rows = {0, 1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12};
  Bytes badFilter = rows;
  badFilter[7] = 5;

  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"noise", noise},
      {"signature then noise", signatureThenNoise},
      {"unknown filter type", handMadePng(2, 2, 8, 2, badFilter)},
      {"image data a row short", handMadePng(2, 2, 8, 2, Bytes(rows.begin(), rows.begin() + 7))},
      {"bit depth 4 for RGB", handMadePng(2, 2, 4, 2, rows)},
      {"palette image without a palette", handMadePng(2, 2, 8, 3, {0, 0, 0, 0, 0, 0})},
      {"zero width", handMadePng(0, 2, 8, 2, {0, 0})},
  };
  // The same hand-made file with nothing wrong decodes, so the refusals
  // below come from the one fault each.
  ASSERT_TRUE(PngCodec::decode(handMadePng(2, 2, 8, 2, rows)).ok());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<Image> result = PngCodec::decode(c.bytes);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error().empty());
  }
}

// The fault: a 69-byte PNG whose header claims 8192 x 8192 made the decoder allocate the picture's
// 268 MB before the data ran out. 8192 x 8192 is within the pixel cap (64 Mpixels); the file's
// size is what gives it away, and the header is refused before a pixel buffer exists (a decoder
// that sized its buffer first would fail later, with "ends early").
TEST(PngCodecTest, AHeaderClaimingMoreThanTheFileCanHoldIsRefusedAsItStands) {
  const Bytes forged = forgedHeaderPng(8192, 8192);
  ASSERT_EQ(forged.size(), 69u);
  const Result<Image> fromMemory = PngCodec::decode(forged);
  ASSERT_FALSE(fromMemory.ok());
  EXPECT_NE(fromMemory.error().find("8192 x 8192 pixels, which 69 bytes cannot hold"),
            std::string::npos)
      << fromMemory.error();

  testutil::TempDir temp{"png"};
  writeFile(temp, "forged.png", forged);
  const Result<Image> fromFile = PngCodec::decodeFile(temp.path() / "forged.png");
  ASSERT_FALSE(fromFile.ok());
  EXPECT_NE(fromFile.error().find("8192 x 8192 pixels, which 69 bytes cannot hold"),
            std::string::npos)
      << fromFile.error();

  // A claim the bytes could hold gets as far as the data, and fails there.
  const Result<Image> small = PngCodec::decode(forgedHeaderPng(8, 8));
  ASSERT_FALSE(small.ok());
  EXPECT_EQ(small.error().find("cannot hold"), std::string::npos) << small.error();
}

// The most compressible picture there is (all zero, best compression) packs close to deflate's
// limit; a true file never crosses it, so such a file still decodes.
TEST(PngCodecTest, TheMostCompressiblePictureStillDecodes) {
  const Image zeros = Image::blank(2048, 2048, 4);
  const Result<Bytes> encoded = PngCodec::encode(
      zeros, {.compressionLevel = 9, .filter = PngFilter::None, .matching = PngMatching::Full});
  ASSERT_TRUE(encoded.ok()) << encoded.error();
  // Near the bound, so the test means something: over 900 bytes of pixels per byte of file.
  EXPECT_GT(zeros.byteSize() / encoded->size(), 900u) << encoded->size() << " bytes";
  const Result<Image> decoded = PngCodec::decode(*encoded);
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  expectSameImage(*decoded, zeros);
}

// The asset library remembers a failed load: a broken texture that many sprites name is read and
// decoded once, not once per sprite. Shown by mending the file after the first ask: the later
// askers still get the first answer, so nobody read the file again; once the library forgets its
// failures (unloadUnused), the mended file loads.
TEST(TextureLoaderTest, ABrokenTextureIsDecodedOnceForAllWhoAskForIt) {
  testutil::TempDir temp{"png"};
  const fs::path file = writeFile(temp, "textures/forged.png", forgedHeaderPng(8192, 8192));
  AssetLibrary library(temp.path());

  const Result<std::shared_ptr<Texture>> first = library.tryLoad<Texture>("textures/forged");
  ASSERT_FALSE(first.ok());
  EXPECT_NE(first.error().find("8192 x 8192 pixels"), std::string::npos) << first.error();
  EXPECT_NE(first.error().find(file.string()), std::string::npos) << first.error();

  const Result<Bytes> mended = PngCodec::encode(testImage(2, 2, 4));
  ASSERT_TRUE(mended.ok()) << mended.error();
  writeFile(temp, "textures/forged.png", *mended);
  for (int sprite = 2; sprite <= 4; ++sprite) {
    SCOPED_TRACE(sprite);
    const Result<std::shared_ptr<Texture>> again = library.tryLoad<Texture>("textures/forged");
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error(), first.error());
  }

  library.unloadUnused();
  const Result<std::shared_ptr<Texture>> fresh = library.tryLoad<Texture>("textures/forged");
  ASSERT_TRUE(fresh.ok()) << fresh.error();
  EXPECT_EQ((*fresh)->size(), glm::ivec2(2, 2));
}

TEST(PngCodecTest, DecodeFileNamesTheFile) {
  const fs::path missing = pngDir() / "no-such-file.png";
  for (const fs::path& path : {missing, pngDir()}) {
    SCOPED_TRACE(path.string());
    const Result<Image> result = PngCodec::decodeFile(path);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find(path.string()), std::string::npos) << result.error();
  }
}

}  // namespace
}  // namespace zindelo
