#include "output/CameraRender.h"

namespace zindelo {

void CameraRender::copyInto(Renderer& renderer, Camera& camera,
                            const std::shared_ptr<RenderTarget>& target, const PixelRect& rect,
                            Texture& into, float time) {
  const std::shared_ptr<RenderTarget> cameraTarget = camera.targetTexture;
  const std::shared_ptr<RenderTarget> readSource = renderer.activeReadTarget();

  camera.targetTexture = target;
  renderer.render(camera, time);
  renderer.setActiveReadTarget(target);
  // Copied on the GPU, which is its upload; its pixels are read back only when asked for.
  renderer.copyPixels(rect, into);

  // Put back at once: left on the target into the next frame, the camera would be missing from
  // that frame's screen and a screen read in it would read the target instead.
  renderer.setActiveReadTarget(readSource);
  camera.targetTexture = cameraTarget;
}

}  // namespace zindelo
