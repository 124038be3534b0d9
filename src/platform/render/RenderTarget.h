#pragma once
// An offscreen surface a camera can draw into: a colour texture (RGBA) and
// an optional depth buffer. The depth asked for is rounded up to what GL ES
// offers (16 or 24 bits; 0 for none).

#include <memory>

#include "platform/core/Asset.h"
#include "platform/render/Texture.h"

namespace zindelo {

class GlFramebuffer;
class GlRenderbuffer;

class RenderTarget : public Asset {
 public:
  RenderTarget(int width, int height, int depthBits, std::string name = {});
  ~RenderTarget() override;

  int width() const { return width_; }
  int height() const { return height_; }
  int depthBits() const { return depthBits_; }
  const std::shared_ptr<Texture>& colorTexture() const { return color_; }

  // Binds it for drawing or reading, creating the GL objects on first use; GL thread only.
  void bind();
  unsigned framebuffer();

  nlohmann::ordered_json describe() const override;

 private:
  std::shared_ptr<Texture> color_;  // first: the size comes from it, checked
  int width_;
  int height_;
  int depthBits_;
  std::unique_ptr<GlFramebuffer> framebuffer_;
  std::unique_ptr<GlRenderbuffer> depth_;
};

}  // namespace zindelo
