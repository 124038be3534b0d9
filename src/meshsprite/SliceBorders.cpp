/*
 * Divides an entry's pixel strips by the texture's size along the same axis, the middle being what
 * the two borders leave.
 */
#include "meshsprite/SliceBorders.h"

#include <cstdint>

namespace zindelo {

namespace {

// (texWidth - RightBorder - LeftBorder) and its like, without int overflow.
float pixelFraction(std::int64_t pixels, std::int32_t of) {
  return static_cast<float>(pixels) / static_cast<float>(of);
}

}  // namespace

SliceBorders SliceBorders::of(const MeshSpriteData& d) {
  SliceBorders b;
  // With texWidth 100 and borders of 20 and 30 this is 50 / 100 = 0.5. Borders wider than the
  // texture make it negative, which the tiled layout treats as nothing to repeat.
  b.middleWidth =
      pixelFraction(std::int64_t{d.texWidth} - d.RightBorder - d.LeftBorder, d.texWidth);
  b.top = pixelFraction(d.TopBorder, d.texHeight);
  b.bottom = pixelFraction(d.BottomBorder, d.texHeight);
  b.middleHeight =
      pixelFraction(std::int64_t{d.texHeight} - d.TopBorder - d.BottomBorder, d.texHeight);
  b.left = pixelFraction(d.LeftBorder, d.texWidth);
  b.right = pixelFraction(d.RightBorder, d.texWidth);
  return b;
}

}  // namespace zindelo
