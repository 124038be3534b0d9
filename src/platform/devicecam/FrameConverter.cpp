#include "platform/devicecam/FrameConverter.h"

#include <algorithm>
#include <cstring>

namespace zindelo {

namespace {

constexpr std::ptrdiff_t kPixel = 4;

// Output pixel i of n covers upright pixels [first, first + count) of a crop of `length`.
std::vector<int> spanStarts(int origin, int length, int n) {
  std::vector<int> starts(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    starts[static_cast<std::size_t>(i)] =
        origin + static_cast<int>(static_cast<std::int64_t>(i) * length / n);
  }
  return starts;
}

// Byte steps through the device frame for upright x and y; `origin` is upright (0, 0).
struct Walk {
  std::ptrdiff_t origin, column, row;
};

Walk walkFor(const FrameGeometry& g, std::size_t strideBytes) {
  auto stride = static_cast<std::ptrdiff_t>(strideBytes);
  std::ptrdiff_t w = g.sensorSize().x, h = g.sensorSize().y;
  switch (g.rotation()) {
    case 90:
      return {(h - 1) * stride, -stride, kPixel};  // upright (x, y) = device (y, h-1-x)
    case 180:
      return {(h - 1) * stride + (w - 1) * kPixel, -kPixel, -stride};
    case 270:
      return {(w - 1) * kPixel, stride, -kPixel};  // upright (x, y) = device (w-1-y, x)
    default:
      return {0, kPixel, stride};
  }
}

}  // namespace

void FrameConverter::configure(const FrameGeometry& geometry) {
  geometry_ = geometry;
  glm::ivec2 out = geometry.outputSize(), origin = geometry.cropOrigin(),
             crop = geometry.cropSize();
  auto xs = spanStarts(origin.x, crop.x, out.x);
  auto ys = spanStarts(origin.y, crop.y, out.y);
  columns_.resize(static_cast<std::size_t>(out.x));
  rows_.resize(static_cast<std::size_t>(out.y));
  int widest = 1, tallest = 1;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    columns_[i] = {xs[i], std::max(1, xs[i + 1] - xs[i])};
    widest = std::max(widest, columns_[i].count);
  }
  // Output row 0 is the bottom row, the last upright row of the crop.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    std::size_t fromTop = rows_.size() - 1 - i;
    rows_[i] = {ys[fromTop], std::max(1, ys[fromTop + 1] - ys[fromTop])};
    tallest = std::max(tallest, rows_[i].count);
  }
  reciprocal_.assign(static_cast<std::size_t>(widest * tallest) + 1, 0);
  for (std::size_t n = 1; n < reciprocal_.size(); ++n) {
    reciprocal_[n] = static_cast<std::uint32_t>((65536 + n / 2) / n);
  }
}

void FrameConverter::convert(const std::uint8_t* source, std::size_t stride, Image& out) const {
  glm::ivec2 size = geometry_.outputSize();
  if (out.width != size.x || out.height != size.y || out.channels != 4 || !out.valid()) {
    out = Image::blank(size.x, size.y, 4);
  }
  if (columns_.empty() || rows_.empty()) return;
  Walk walk = walkFor(geometry_, stride);
  const std::uint8_t* base = source + walk.origin;

  bool alongRows = walk.column == kPixel || walk.column == -kPixel;
  // Unscaled and upright or half turned: each output row is one device row, forwards or backwards.
  if (!geometry_.scales() && alongRows) {
    std::ptrdiff_t first = columns_.front().first * walk.column;
    for (std::size_t oy = 0; oy < rows_.size(); ++oy) {
      std::uint8_t* dst = out.row(static_cast<int>(oy)).data();
      const std::uint8_t* src = base + rows_[oy].first * walk.row + first;
      if (walk.column == kPixel) {
        std::memcpy(dst, src, out.rowBytes());
        continue;
      }
      for (std::size_t ox = 0; ox < columns_.size(); ++ox, dst += kPixel, src -= kPixel) {
        std::memcpy(dst, src, kPixel);
      }
    }
    return;
  }

  // Scaled and upright or half turned: sum each device row across, in the order it lies in
  // memory, then divide once per output pixel.
  if (alongRows) {
    sums_.resize(columns_.size() * 4);
    for (std::size_t oy = 0; oy < rows_.size(); ++oy) {
      const Span row = rows_[oy];
      std::fill(sums_.begin(), sums_.end(), 0u);
      for (int j = 0; j < row.count; ++j) {
        const std::uint8_t* line = base + (row.first + j) * walk.row;
        std::uint32_t* sum = sums_.data();
        for (const Span& column : columns_) {
          // Locals: stores through `sum` could alias the bytes read, which stalls the loop.
          const std::uint8_t* src = line + column.first * walk.column;
          std::uint32_t r = 0, g = 0, b = 0, a = 0;
          for (int i = 0; i < column.count; ++i, src += walk.column) {
            r += src[0];
            g += src[1];
            b += src[2];
            a += src[3];
          }
          sum[0] += r;
          sum[1] += g;
          sum[2] += b;
          sum[3] += a;
          sum += 4;
        }
      }
      std::uint8_t* dst = out.row(static_cast<int>(oy)).data();
      const std::uint32_t* sum = sums_.data();
      for (const Span& column : columns_) {
        std::uint32_t scale = reciprocal_[static_cast<std::size_t>(row.count * column.count)];
        for (int c = 0; c < 4; ++c) {
          dst[c] = static_cast<std::uint8_t>(
              std::min<std::uint32_t>((sum[c] * scale + 32768) >> 16, 255));
        }
        dst += kPixel;
        sum += 4;
      }
    }
    return;
  }

  // A quarter turn: output rows run down device columns. In tiles, so that the device pixels read
  // together stay in the cache.
  constexpr int kTile = 32;
  for (int ty = 0; ty < size.y; ty += kTile) {
    for (int tx = 0; tx < size.x; tx += kTile) {
      int xEnd = std::min(size.x, tx + kTile), yEnd = std::min(size.y, ty + kTile);
      for (int oy = ty; oy < yEnd; ++oy) {
        const Span row = rows_[static_cast<std::size_t>(oy)];
        const std::uint8_t* rowBase = base + row.first * walk.row;
        std::uint8_t* dst = out.pixel(tx, oy);
        if (!geometry_.scales()) {
          for (int ox = tx; ox < xEnd; ++ox, dst += kPixel) {
            std::memcpy(dst, rowBase + columns_[static_cast<std::size_t>(ox)].first * walk.column,
                        kPixel);
          }
          continue;
        }
        for (int ox = tx; ox < xEnd; ++ox, dst += kPixel) {
          const Span column = columns_[static_cast<std::size_t>(ox)];
          std::uint32_t sum[4] = {0, 0, 0, 0};
          const std::uint8_t* line = rowBase + column.first * walk.column;
          for (int j = 0; j < row.count; ++j, line += walk.row) {
            const std::uint8_t* src = line;
            std::uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int i = 0; i < column.count; ++i, src += walk.column) {
              r += src[0];
              g += src[1];
              b += src[2];
              a += src[3];
            }
            sum[0] += r;
            sum[1] += g;
            sum[2] += b;
            sum[3] += a;
          }
          std::uint32_t scale = reciprocal_[static_cast<std::size_t>(row.count * column.count)];
          for (int c = 0; c < 4; ++c) {
            dst[c] = static_cast<std::uint8_t>(
                std::min<std::uint32_t>((sum[c] * scale + 32768) >> 16, 255));
          }
        }
      }
    }
  }
}

}  // namespace zindelo
