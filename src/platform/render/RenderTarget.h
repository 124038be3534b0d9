#pragma once
// An offscreen surface a camera can draw into: a colour texture (RGBA) and
// an optional depth buffer. It reports the depth it was asked for; the buffer
// behind it is the smallest GL ES offers that holds it (16 or 24 bits; none for 0).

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
  // As asked, which callers may compare with what they asked for.
  int depthBits() const { return depthBits_; }
  // What the depth buffer holds: 0, 16 or 24.
  int allocatedDepthBits() const;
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
