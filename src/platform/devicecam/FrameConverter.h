#pragma once
// Brings one device frame (RGBA, rows top-down as devices deliver them) into
// a feed picture (RGBA, bottom row first as textures keep them): turned
// upright, centre-cropped and scaled down by averaging, as FrameGeometry says.
// Runs on the thread that decodes (one at a time); the tables are made once per geometry.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/devicecam/FrameGeometry.h"
#include "platform/render/Image.h"

namespace zindelo {

class FrameConverter {
 public:
  void configure(const FrameGeometry& geometry);
  const FrameGeometry& geometry() const { return geometry_; }

  // `source` holds geometry().sensorSize() pixels, its rows `stride` bytes apart.
  // `out` is resized to the output size only when it has another one.
  void convert(const std::uint8_t* source, std::size_t stride, Image& out) const;

 private:
  struct Span {
    int first;  // upright column or row
    int count;  // how many are averaged into one output pixel
  };

  FrameGeometry geometry_;
  std::vector<Span> columns_;
  std::vector<Span> rows_;                   // by output row, bottom first
  std::vector<std::uint32_t> reciprocal_;    // 65536 / n, for averaging n pixels
  mutable std::vector<std::uint32_t> sums_;  // one output row's sums; the converter has one thread
};

}  // namespace zindelo
