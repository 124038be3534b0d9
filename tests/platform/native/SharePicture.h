#pragma once
// A small picture to share, every pixel its own colour, so a file that
// decodes to it was written whole and the right way up.

#include <filesystem>
#include <memory>

#include "platform/render/PngCodec.h"
#include "platform/render/Texture.h"

namespace zindelo::testutil {

inline std::shared_ptr<Texture> sharePicture(int width = 5, int height = 3) {
  Image image = Image::blank(width, height, 3);
  for (std::size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return std::make_shared<Texture>(std::move(image), "shared");
}

// The pixels of the PNG file, empty when it does not decode.
inline std::vector<std::uint8_t> decodedPixels(const std::filesystem::path& file) {
  auto decoded = PngCodec::decodeFile(file);
  return decoded ? decoded->pixels : std::vector<std::uint8_t>{};
}

}  // namespace zindelo::testutil
