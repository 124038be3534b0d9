#pragma once
// One camera drawn once, now, into a render target, and a rectangle of that
// picture copied into a texture on the GPU. The camera's own target and the
// renderer's read source are put back before it returns.

#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace zindelo {

class CameraRender {
 public:
  // `rect` lies in the target's pixels and lands at (0, 0) of `into`.
  static void copyInto(Renderer& renderer, Camera& camera,
                       const std::shared_ptr<RenderTarget>& target, const PixelRect& rect,
                       Texture& into, float time);
};

}  // namespace zindelo
