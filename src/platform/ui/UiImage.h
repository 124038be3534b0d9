#pragma once
// A UI image: a texture (or a plain colour without one) filling its rect,
// times its colour and alpha. Options:
// - cornerRadius (canvas units) rounds the corners of the whole image;
// - border (left, bottom, right, top, in texture pixels) slices the texture
//   into nine: corners keep their size, edges and centre stretch, at
//   pixelsPerUnit texture pixels per canvas unit; fillCenter false leaves a frame;
// - preserveAspect fits the texture's shape inside the rect, centred.

#include <memory>

#include <glm/vec4.hpp>

#include "platform/render/Texture.h"
#include "platform/ui/UiGraphic.h"

namespace zindelo {

class UiImage : public UiGraphic {
  ZINDELO_COMPONENT(UiImage);

 public:
  UiImage() : UiGraphic({1, 1, 1, 1}) {}

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  float cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(float radius) { cornerRadius_ = radius; }
  const glm::vec4& border() const { return border_; }
  void setBorder(const glm::vec4& border) { border_ = border; }
  void setPixelsPerUnit(float pixelsPerUnit) { pixelsPerUnit_ = pixelsPerUnit; }
  void setPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  void draw(SpriteBatch& batch, const UiNode& node) override;

 private:
  void drawSliced(SpriteBatch& batch, const UiNode& node, glm::vec2 min, glm::vec2 max);

  std::shared_ptr<Texture> texture_;
  float cornerRadius_ = 0;
  glm::vec4 border_{0};
  float pixelsPerUnit_ = 1;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
};

}  // namespace zindelo
