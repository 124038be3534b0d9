#pragma once
// Something drawn over the cameras' picture on the screen each frame (the UI).
// It is built first, without GL, and adds what decides its pixels to the
// frame's signature; it is drawn only when the frame is, and may be drawn
// again in the same frame from what it built.

#include <glm/vec2.hpp>

namespace zindelo {

class FrameSignature;
class Scene;

class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  virtual void build(const Scene& scene, glm::ivec2 screen, FrameSignature& signature) = 0;
  // Onto the bound screen; GL thread only.
  virtual void draw(glm::ivec2 screen) = 0;
};

}  // namespace zindelo
