#pragma once
// A picture file of either kind the app reads, PNG or JPEG, told apart by its first bytes and
// never by its name: a picked photo's name may say anything. Anything else is refused.

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/core/Result.h"
#include "platform/render/Image.h"

namespace zindelo {

class ImageFile {
 public:
  // A picture with a side past `maxSide` comes scaled down to fit, shape kept (see the codecs).
  static Result<Image> decode(std::span<const std::uint8_t> bytes, int maxSide = Image::kMaxSide);
  // Errors begin with the path.
  static Result<Image> decodeFile(const std::filesystem::path& path, int maxSide = Image::kMaxSide);
};

}  // namespace zindelo
