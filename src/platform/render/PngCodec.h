#pragma once
// PNG decode and encode over libspng.
//
// Decode takes any PNG (every colour type, bit depth, palette, tRNS,
// interlacing) to RGB8, or to RGBA8 when the picture carries alpha (an
// alpha channel or tRNS); 16-bit samples keep their high byte; no gamma is
// applied. Files come from users and the network, so decode is hardened:
// sizes past the limits are refused before any pixel buffer exists, chunk
// sizes and the ancillary-chunk cache are capped, every CRC and the zlib
// checksum are checked, and the file must run to IEND. A header whose size
// the file is too short to hold (deflate packs at most 1032 bytes into one)
// is refused before any pixel buffer exists too, so a tiny file that claims
// a huge picture costs nothing. A failure gives a Result with the reason;
// nothing throws.
//
// Encode writes 8-bit RGB or RGBA, tuned for speed (photos are saved while
// the user waits): zlib level 1, run-length matching and the Up filter on
// every row.
//
// Rows of an Image are bottom-up; decode and encode flip to and from the
// top-down order of the file. Bytes after IEND are ignored. No state is
// shared, so loader threads may decode at the same time.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/render/Image.h"

namespace zindelo {

// Row filters. Adaptive tries all five per row: no smaller than Average
// on photos, and twice as slow.
enum class PngFilter { None, Sub, Up, Average, Paeth, Adaptive };

// How deflate looks for repeats. Runs (zlib's run-length strategy) only
// matches the byte before: on filtered photos that is both faster and
// smaller than a full search. Full finds repeats further back, which pays
// on text and tiled patterns.
enum class PngMatching { Runs, Full };

struct PngEncodeOptions {
  int compressionLevel = 1;  // zlib, 0 to 9
  // Up with Runs, on a 1080 x 1920 photo: nearly as fast as no filter, with
  // files 44% smaller, and within 4% of the smallest (bench/PngBench.cpp).
  PngFilter filter = PngFilter::Up;
  PngMatching matching = PngMatching::Runs;
};

class PngCodec {
 public:
  // Largest picture decode accepts: each side, and width times height.
  static constexpr int kMaxSide = Image::kMaxSide;
  static constexpr std::uint64_t kMaxPixels = Image::kMaxPixels;
  // Handed to libspng: the size of one chunk, and the memory all stored
  // ancillary chunks (text, ICC profile, Exif, counted inflated) may take.
  // Image data is streamed and not bound by either.
  static constexpr std::size_t kMaxChunkBytes = std::size_t{8} << 20;
  static constexpr std::size_t kMaxCacheBytes = std::size_t{16} << 20;
  // Deflate's best: 1032 bytes out for one byte in (258-byte matches at two
  // bits each). A file of N bytes can hold at most N times this many bytes
  // of pixels, so a header asking for more is refused as it stands: that
  // needs no guess at how well a real picture packs, and no true file fails.
  static constexpr std::uint64_t kMaxInflation = 1032;

  // The eight-byte PNG signature.
  static bool looksLikePng(std::span<const std::uint8_t> bytes);

  // A picture with a side past `maxSide` is scaled down on the way by a whole factor (each pixel
  // the mean of its box, shape kept), decoded row by row so no buffer of its full size exists;
  // an interlaced one that large is refused.
  static Result<Image> decode(std::span<const std::uint8_t> bytes, int maxSide = Image::kMaxSide);
  // Errors begin with the path.
  static Result<Image> decodeFile(const std::filesystem::path& path);

  // A whole PNG file. The image must be valid() with 3 or 4 channels; otherwise an error.
  static Result<std::vector<std::uint8_t>> encode(const Image& image,
                                                  const PngEncodeOptions& options = {});
};

}  // namespace zindelo
