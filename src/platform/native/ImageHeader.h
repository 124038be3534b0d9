#pragma once
// What a PNG or JPEG file's header says about the picture, read from its
// bytes without decoding the pixels: enough to tell an image from any other
// file and to index it.

#include <cstdint>
#include <span>
#include <string>

#include "platform/core/Result.h"

namespace zindelo {

struct ImageHeader {
  std::string format;  // "png" or "jpeg"
  int width = 0;
  int height = 0;
};

// Fails for bytes that are neither, are cut short, or give no pixel size.
Result<ImageHeader> readImageHeader(std::span<const std::uint8_t> bytes);

}  // namespace zindelo
