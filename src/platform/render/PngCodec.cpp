#include "platform/render/PngCodec.h"

#include <fcntl.h>
#include <spng.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>  // strategy constants only

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace zindelo {

namespace {

struct ContextDeleter {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string spngError(int rc) {
  // spng's own texts are short phrases ("invalid chunk CRC"); end of input
  // comes back as an I/O code with no text worth showing.
  if (rc == SPNG_IO_EOF || rc == SPNG_EOF) return "PNG data ends early (truncated file)";
  if (rc == SPNG_IO_ERROR) return "PNG data could not be read";
  if (rc == SPNG_EUSER_WIDTH || rc == SPNG_EUSER_HEIGHT) {
    return "PNG too large: a side exceeds " + std::to_string(PngCodec::kMaxSide) + " pixels";
  }
  if (rc == SPNG_ECHUNK_LIMITS) return "PNG refused: its chunks exceed the decoder's size limits";
  return std::string("bad PNG: ") + spng_strerror(rc);
}

Failure failure(std::string error) {
  return Failure{std::move(error)};
}

// Bits per pixel in the file, by colour type and bit depth (the library has checked the pair).
std::uint64_t fileBitsPerPixel(const spng_ihdr& ihdr) {
  std::uint64_t samples = 1;  // greyscale, indexed
  if (ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR) samples = 3;
  if (ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA) samples = 2;
  if (ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA) samples = 4;
  return samples * ihdr.bit_depth;
}

// The library refuses chunk limits where one chunk may outgrow the cache.
static_assert(PngCodec::kMaxChunkBytes <= PngCodec::kMaxCacheBytes);

// A decoder with our limits, or null. A limit that fails to apply fails the
// decode rather than running unguarded.
Context newDecoder() {
  Context ctx(spng_ctx_new(0));
  if (!ctx) return ctx;
  // The library's own caps are 2^31 - 1 per side and no cap on chunks; ours
  // stop a hostile header before the library sizes its row buffers.
  bool applied =
      spng_set_image_limits(ctx.get(), PngCodec::kMaxSide, PngCodec::kMaxSide) == SPNG_OK &&
      spng_set_chunk_limits(ctx.get(), PngCodec::kMaxChunkBytes, PngCodec::kMaxCacheBytes) ==
          SPNG_OK &&
      // The default drops ancillary chunks with a bad CRC silently; a damaged
      // file is refused instead of half-trusted.
      spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR) == SPNG_OK;
  if (!applied) ctx.reset();
  return ctx;
}

// Feeds the decoder from memory or a file and keeps the last bytes read.
// The library is done once it has read IEND's length and type and never
// asks for that chunk's CRC, so a file cut inside it would pass; IEND's CRC
// is a constant, and finishEnd() checks it.
class Source {
 public:
  explicit Source(std::span<const std::uint8_t> bytes) : bytes_(bytes), size_(bytes.size()) {}
  Source(std::FILE* file, std::uint64_t size) : file_(file), size_(size) {}

  // The whole input's size: the most compressed image data there can be.
  std::uint64_t size() const { return size_; }

  static int read(spng_ctx*, void* user, void* dest, std::size_t length) {
    return static_cast<Source*>(user)->take(static_cast<std::uint8_t*>(dest), length);
  }

  bool finishEnd() {
    static constexpr std::uint8_t kType[4] = {'I', 'E', 'N', 'D'};
    static constexpr std::uint8_t kCrc[4] = {0xAE, 0x42, 0x60, 0x82};
    if (std::equal(kType, kType + 4, last_.begin() + 4)) {
      std::uint8_t crc[4];
      return take(crc, 4) == 0 && std::equal(kCrc, kCrc + 4, crc);
    }
    // Should the library read the CRC itself, it is the last thing read.
    return std::equal(kType, kType + 4, last_.begin()) &&
           std::equal(kCrc, kCrc + 4, last_.begin() + 4);
  }

 private:
  int take(std::uint8_t* dest, std::size_t length) {
    if (length == 0) return 0;
    if (file_) {
      if (std::fread(dest, 1, length, file_) != length) {
        return std::ferror(file_) ? SPNG_IO_ERROR : SPNG_IO_EOF;
      }
    } else {
      if (length > bytes_.size() - offset_) return SPNG_IO_EOF;
      std::memcpy(dest, bytes_.data() + offset_, length);
      offset_ += length;
    }
    const std::size_t kept = std::min(length, last_.size());
    std::memmove(last_.data(), last_.data() + kept, last_.size() - kept);
    std::memcpy(last_.data() + last_.size() - kept, dest + length - kept, kept);
    return 0;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
  std::FILE* file_ = nullptr;
  std::uint64_t size_ = 0;
  std::array<std::uint8_t, 8> last_{};
};

// Flips rows in place: the file is top-down, an Image bottom-up.
void flipRows(Image& image) {
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(image.row(top).begin(), image.row(top).end(), image.row(bottom).begin());
  }
}

// Decodes row by row into a picture a whole factor smaller, each pixel the mean of its box of the
// file's pixels, so only one of the file's rows is ever held. Rows come top-down; the picture
// keeps them bottom-up.
Result<Image> decodeShrunk(spng_ctx* ctx, const spng_ihdr& ihdr, int channels, int format,
                           int maxSide) {
  const std::uint32_t side = std::max(ihdr.width, ihdr.height);
  const std::uint32_t factor =
      (side + static_cast<std::uint32_t>(maxSide) - 1) / static_cast<std::uint32_t>(maxSide);
  const std::uint32_t outWidth = (ihdr.width + factor - 1) / factor;
  const std::uint32_t outHeight = (ihdr.height + factor - 1) / factor;
  const std::size_t stride = static_cast<std::size_t>(channels);
  Image image;
  std::vector<std::uint8_t> row;
  std::vector<std::uint32_t> sums;
  try {
    image = Image::blank(static_cast<int>(outWidth), static_cast<int>(outHeight), channels);
    row.resize(ihdr.width * stride);
    sums.resize(outWidth * stride);
  } catch (const std::bad_alloc&) {
    return failure("PNG decode: out of memory for " + std::to_string(outWidth) + " x " +
                   std::to_string(outHeight) + " pixels");
  }
  if (int rc =
          spng_decode_image(ctx, nullptr, 0, format, SPNG_DECODE_PROGRESSIVE | SPNG_DECODE_TRNS)) {
    return failure(spngError(rc));
  }
  for (std::uint32_t y = 0; y < ihdr.height; ++y) {
    const int rc = spng_decode_row(ctx, row.data(), row.size());
    const bool last = y + 1 == ihdr.height;
    if (rc != SPNG_OK && !(rc == SPNG_EOI && last)) return failure(spngError(rc));
    for (std::size_t x = 0; x < ihdr.width; ++x) {
      for (std::size_t c = 0; c < stride; ++c)
        sums[(x / factor) * stride + c] += row[x * stride + c];
    }
    if ((y + 1) % factor != 0 && !last) continue;
    const std::uint32_t rowsIn = y % factor + 1;
    auto out = image.row(static_cast<int>(outHeight - 1 - y / factor));
    for (std::uint32_t ox = 0; ox < outWidth; ++ox) {
      const std::uint32_t count = std::min(factor, ihdr.width - ox * factor) * rowsIn;
      for (std::size_t c = 0; c < stride; ++c) {
        std::uint32_t& sum = sums[ox * stride + c];
        out[ox * stride + c] = static_cast<std::uint8_t>((sum + count / 2) / count);
        sum = 0;
      }
    }
  }
  return image;
}

Result<Image> decodeFrom(Source& source, int maxSide) {
  Context context = newDecoder();
  if (!context) return failure("PNG decode: cannot set up the decoder");
  if (int rc = spng_set_png_stream(context.get(), &Source::read, &source)) {
    return failure(spngError(rc));
  }
  spng_ctx* const ctx = context.get();

  spng_ihdr ihdr{};
  if (int rc = spng_get_ihdr(ctx, &ihdr)) return failure(spngError(rc));

  // The side limit is already enforced by the library; the pixel count is
  // checked here, before the buffer exists.
  const std::uint64_t pixelCount = std::uint64_t{ihdr.width} * ihdr.height;
  if (pixelCount > PngCodec::kMaxPixels) {
    return failure("PNG too large: " + std::to_string(ihdr.width) + " x " +
                   std::to_string(ihdr.height) + " exceeds " +
                   std::to_string(PngCodec::kMaxPixels >> 20) + " Mpixels");
  }
  // The pixels' bytes (filter bytes and interlacing only add to them) must be able to come out
  // of the file's bytes: a header on a cut or forged file is refused before the buffer exists.
  const std::uint64_t pixelBytes = (pixelCount * fileBitsPerPixel(ihdr) + 7) / 8;
  if (pixelBytes / PngCodec::kMaxInflation > source.size()) {
    return failure("PNG refused: its header claims " + std::to_string(ihdr.width) + " x " +
                   std::to_string(ihdr.height) + " pixels, which " + std::to_string(source.size()) +
                   " bytes cannot hold (the file is cut short or its header is false)");
  }

  bool hasAlpha = ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
                  ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_trns trns{};
  // Reads every chunk up to the image data, so a broken one surfaces here.
  int rc = spng_get_trns(ctx, &trns);
  if (rc == SPNG_OK) {
    hasAlpha = true;
  } else if (rc != SPNG_ECHUNKAVAIL) {
    return failure(spngError(rc));
  }

  const int format = hasAlpha ? SPNG_FMT_RGBA8 : SPNG_FMT_RGB8;
  if (ihdr.width > static_cast<std::uint32_t>(maxSide) ||
      ihdr.height > static_cast<std::uint32_t>(maxSide)) {
    // An interlaced file's rows come in seven passes: shrinking it would need it whole.
    if (ihdr.interlace_method != SPNG_INTERLACE_NONE) {
      return failure("PNG too large: an interlaced " + std::to_string(ihdr.width) + " x " +
                     std::to_string(ihdr.height) + " picture is past " + std::to_string(maxSide) +
                     " pixels a side");
    }
    Result<Image> shrunk = decodeShrunk(ctx, ihdr, hasAlpha ? 4 : 3, format, maxSide);
    if (!shrunk) return shrunk;
    if ((rc = spng_decode_chunks(ctx))) return failure(spngError(rc));
    if (!source.finishEnd()) return failure("PNG data ends early (truncated file)");
    return shrunk;
  }
  std::size_t size = 0;
  if ((rc = spng_decoded_image_size(ctx, format, &size))) return failure(spngError(rc));

  Image image{static_cast<int>(ihdr.width), static_cast<int>(ihdr.height), hasAlpha ? 4 : 3, {}};
  if (size != image.byteSize()) return failure("PNG decode: unexpected image size");
  try {
    image.pixels.resize(size);
  } catch (const std::bad_alloc&) {
    return failure("PNG decode: out of memory for " + std::to_string(size) + " bytes");
  }

  if ((rc = spng_decode_image(ctx, image.pixels.data(), size, format, SPNG_DECODE_TRNS))) {
    return failure(spngError(rc));
  }
  // Reads on to IEND so damage after the image data (a bad CRC, a cut-off
  // tail) is not mistaken for a good file.
  if ((rc = spng_decode_chunks(ctx))) return failure(spngError(rc));
  if (!source.finishEnd()) return failure("PNG data ends early (truncated file)");

  flipRows(image);
  return image;
}

int filterChoice(PngFilter filter) {
  switch (filter) {
    case PngFilter::None:
      return SPNG_FILTER_CHOICE_NONE;
    case PngFilter::Sub:
      return SPNG_FILTER_CHOICE_SUB;
    case PngFilter::Up:
      return SPNG_FILTER_CHOICE_UP;
    case PngFilter::Average:
      return SPNG_FILTER_CHOICE_AVG;
    case PngFilter::Paeth:
      return SPNG_FILTER_CHOICE_PAETH;
    case PngFilter::Adaptive:
      return SPNG_FILTER_CHOICE_ALL;
  }
  return SPNG_FILTER_CHOICE_UP;
}

int strategy(PngMatching matching) {
  return matching == PngMatching::Runs ? Z_RLE : Z_DEFAULT_STRATEGY;
}

int appendBytes(spng_ctx*, void* user, void* data, std::size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(user);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // No exception may unwind through the C library.
  try {
    out->insert(out->end(), bytes, bytes + length);
  } catch (const std::bad_alloc&) {
    return SPNG_IO_ERROR;
  }
  return 0;
}

Failure encodeFailure(std::string error) {
  return Failure{std::move(error)};
}

}  // namespace

bool PngCodec::looksLikePng(std::span<const std::uint8_t> bytes) {
  static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                             '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= kSignature.size() &&
         std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

Result<Image> PngCodec::decode(std::span<const std::uint8_t> bytes, int maxSide) {
  if (bytes.empty()) return failure("not a PNG: no data");
  Source source(bytes);
  return decodeFrom(source, maxSide);
}

Result<Image> PngCodec::decodeFile(const std::filesystem::path& path) {
  const std::string name = path.string();
  // Streamed: the whole file never sits in memory. Opened without waiting, so a pipe or a
  // device in the file's place is refused below instead of blocking the open.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  File file(fd < 0 ? nullptr : ::fdopen(fd, "rb"));
  if (!file) {
    if (fd >= 0) ::close(fd);
    return failure(name + ": cannot open");
  }
  // The size of what was opened, not of what the name may point at by now.
  struct stat info {};
  if (::fstat(::fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
    return failure(name + ": not a readable file");
  }
  Source source(file.get(), static_cast<std::uint64_t>(info.st_size));
  Result<Image> result = decodeFrom(source, Image::kMaxSide);
  if (!result.ok()) return failure(name + ": " + result.error());
  return result;
}

Result<std::vector<std::uint8_t>> PngCodec::encode(const Image& image,
                                                   const PngEncodeOptions& options) {
  if (!image.valid()) {
    return encodeFailure("PNG encode: invalid image (" + std::to_string(image.width) + " x " +
                         std::to_string(image.height) + ", " + std::to_string(image.channels) +
                         " channels, " + std::to_string(image.pixels.size()) + " bytes)");
  }
  if (options.compressionLevel < 0 || options.compressionLevel > 9) {
    return encodeFailure("PNG encode: compression level must be 0 to 9");
  }

  Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) return encodeFailure("PNG encode: out of memory");

  std::vector<std::uint8_t> bytes;
  try {
    // A level-1 photo packs to roughly half its raw size; reserving that
    // spares most of the regrowth copies.
    bytes.reserve(image.byteSize() / 2);
  } catch (const std::bad_alloc&) {
    return encodeFailure("PNG encode: out of memory");
  }

  spng_ihdr ihdr{};
  ihdr.width = static_cast<std::uint32_t>(image.width);
  ihdr.height = static_cast<std::uint32_t>(image.height);
  ihdr.bit_depth = 8;
  ihdr.color_type =
      image.channels == 4 ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;

  int rc = spng_set_png_stream(ctx.get(), appendBytes, &bytes);
  if (!rc) rc = spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, options.compressionLevel);
  if (!rc) rc = spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, filterChoice(options.filter));
  if (!rc) {
    rc = spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_STRATEGY, strategy(options.matching));
  }
  if (!rc) rc = spng_set_ihdr(ctx.get(), &ihdr);
  // Progressive rows let the file be written top-down straight from the
  // bottom-up buffer, with no flipped copy.
  if (!rc) {
    rc = spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG,
                           SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
  }
  for (int y = image.height - 1; !rc && y >= 0; --y) {
    auto row = image.row(y);
    rc = spng_encode_row(ctx.get(), row.data(), row.size());
  }
  // The last row reports the end of the image, not an error.
  if (rc != SPNG_EOI) {
    if (rc == SPNG_IO_ERROR) return encodeFailure("PNG encode: out of memory");
    return encodeFailure("PNG encode failed: " +
                         std::string(spng_strerror(rc ? rc : SPNG_EINTERNAL)));
  }
  return bytes;
}

}  // namespace zindelo
