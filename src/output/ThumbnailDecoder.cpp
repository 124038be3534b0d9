#include "output/ThumbnailDecoder.h"

#include <utility>

#include "platform/render/ImageFile.h"
#include "platform/render/Thumbnail.h"

namespace zindelo {

namespace {

// The JPEG decoder shrinks by eighths at most: a side eight times the thumbnail's lets a camera
// photo of up to that size decode shrunk instead of being refused, and bounds what a large PNG
// costs on the way.
constexpr int kDecodeSidePerThumbnailSide = 8;

}  // namespace

ThumbnailDecoder::ThumbnailDecoder(std::vector<std::string> paths, int side, BackgroundWork* work) {
  BackgroundWork::Token token = work ? work->begin() : BackgroundWork::Token{};
  worker_ = std::thread([this, paths = std::move(paths), side, token = std::move(token)]() mutable {
    run(paths, side);
    // Only now: whoever waited for the work must find every thumbnail there.
    token = BackgroundWork::Token{};
  });
}

ThumbnailDecoder::~ThumbnailDecoder() {
  stopping_ = true;
  worker_.join();
}

std::vector<ThumbnailDecoder::Decoded> ThumbnailDecoder::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(decoded_, {});
}

bool ThumbnailDecoder::finished() {
  std::lock_guard lock(mutex_);
  return ended_ && decoded_.empty();
}

void ThumbnailDecoder::run(const std::vector<std::string>& paths, int side) {
  for (std::size_t i = 0; i < paths.size() && !stopping_; ++i) {
    Result<Image> picture = decode(paths[i], side);
    std::lock_guard lock(mutex_);
    decoded_.push_back({i, std::move(picture)});
  }
  std::lock_guard lock(mutex_);
  ended_ = true;
}

Result<Image> ThumbnailDecoder::decode(const std::string& path, int side) {
  Result<Image> picture = ImageFile::decodeFile(path, side * kDecodeSidePerThumbnailSide);
  if (!picture) return picture;
  return thumbnail(*picture, side);
}

}  // namespace zindelo
