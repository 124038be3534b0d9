#include "platform/render/ImageFile.h"

#include "platform/io/FileSystem.h"
#include "platform/render/JpegCodec.h"
#include "platform/render/PngCodec.h"

namespace zindelo {

Result<Image> ImageFile::decode(std::span<const std::uint8_t> bytes, int maxSide) {
  if (PngCodec::looksLikePng(bytes)) return PngCodec::decode(bytes, maxSide);
  if (JpegCodec::looksLikeJpeg(bytes)) return JpegCodec::decode(bytes, maxSide);
  return Failure{bytes.empty() ? "not a picture: no data" : "not a PNG or JPEG picture"};
}

Result<Image> ImageFile::decodeFile(const std::filesystem::path& path, int maxSide) {
  // A folder, device or pipe by a picture's name is no picture (and /dev/zero would never end).
  if (!FileSystem::isFile(path)) return Failure{path.string() + ": not a readable file"};
  Result<FileSystem::Bytes> bytes = FileSystem::readAllBytes(path);
  if (!bytes) return Failure{bytes.error()};
  Result<Image> image = decode(bytes.value(), maxSide);
  if (!image) return Failure{path.string() + ": " + image.error()};
  return image;
}

}  // namespace zindelo
