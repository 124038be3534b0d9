/*
 * Draws an image as one quad, or as up to nine when it has both a texture and a non-zero border.
 * draw settles the rectangle first, so slicing works on the fitted one. drawSliced reads texture_
 * without a check and relies on draw's test before the call.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

#include "platform/render/SpriteBatch.h"
#include "platform/ui/UiNode.h"

namespace zindelo {

ZINDELO_REGISTER(UiImage) {
  UiImage::describeGraphic(r);
  r.field("texture", &UiImage::texture_)
      .field("cornerRadius", &UiImage::cornerRadius_)
      .field("border", &UiImage::border_)
      .field("pixelsPerUnit", &UiImage::pixelsPerUnit_)
      .field("fillCenter", &UiImage::fillCenter_)
      .field("preserveAspect", &UiImage::preserveAspect_);
}

void UiImage::draw(SpriteBatch& batch, const UiNode& node) {
  glm::vec2 min = node.min, max = node.max;
  if (preserveAspect_ && texture_ && texture_->width() > 0 && texture_->height() > 0) {
    glm::vec2 size = max - min;
    float aspect = static_cast<float>(texture_->width()) / static_cast<float>(texture_->height());
    // A rect wider than the texture's shape keeps its height, otherwise its width: 200 by 100 with
    // a square texture gives 100 by 100.
    glm::vec2 fitted = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y)
                                                : glm::vec2(size.x, size.x / aspect);
    glm::vec2 center = (min + max) * 0.5f;
    min = center - fitted * 0.5f;
    max = center + fitted * 0.5f;
  }
  if (texture_ && border_ != glm::vec4(0)) {
    drawSliced(batch, node, min, max);
    return;
  }
  SpriteBatch::Quad quad;
  quad.corners = node.screenCorners(min, max);
  quad.color = drawColor();
  glm::vec2 ppu = node.pixelsPerUnit();
  // The smaller axis scale sets the radius: at 2 by 3 pixels per unit, 10 becomes 20 pixels.
  quad.cornerRadius = cornerRadius_ * std::min(ppu.x, ppu.y);
  batch.add(quad, texture_.get());
}

void UiImage::drawSliced(SpriteBatch& batch, const UiNode& node, glm::vec2 min, glm::vec2 max) {
  const glm::vec2 textureSize(static_cast<float>(texture_->width()),
                              static_cast<float>(texture_->height()));
  const float ppu = pixelsPerUnit_ > 0 ? pixelsPerUnit_ : 1;
  // Borders in canvas units, shrunk together where the rect is smaller than both of them.
  glm::vec2 low{border_.x / ppu, border_.y / ppu};
  glm::vec2 high{border_.z / ppu, border_.w / ppu};
  glm::vec2 size = max - min;
  for (int axis = 0; axis < 2; ++axis) {
    float both = low[axis] + high[axis];
    // Shrinking in proportion keeps the two borders from overlapping: 30 and 10 in a width of 20
    // become 15 and 5.
    if (both > size[axis] && both > 0) {
      low[axis] *= size[axis] / both;
      high[axis] *= size[axis] / both;
    }
  }
  const float xs[4] = {min.x, min.x + low.x, max.x - high.x, max.x};
  const float ys[4] = {min.y, min.y + low.y, max.y - high.y, max.y};
  // Texture cuts come from the unshrunk border, so a squeezed corner still shows its whole texture
  // area: 16 of 64 pixels gives 0.25.
  const float us[4] = {0, border_.x / textureSize.x, 1 - border_.z / textureSize.x, 1};
  const float vs[4] = {0, border_.y / textureSize.y, 1 - border_.w / textureSize.y, 1};
  Color color = drawColor();
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && !fillCenter_) continue;
      // Skips empty cells, such as the middle column after shrinking or the side of a zero border.
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
      SpriteBatch::Quad quad;
      quad.corners = node.screenCorners({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
      quad.uvMin = {us[column], vs[row]};
      quad.uvMax = {us[column + 1], vs[row + 1]};
      quad.color = color;
      batch.add(quad, texture_.get());
    }
  }
}

}  // namespace zindelo
