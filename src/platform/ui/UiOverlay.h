#pragma once
// Draws the UI: after the cameras, on the screen, it brings every control's
// visuals up to date, lays the scene's canvases out (UiTree) and records their
// graphics in order in a SpriteBatch, each clipped as its scroll views clip it;
// the renderer draws them when the frame changed. Only the widgets' own quads
// blend; nothing covers the whole screen. The engine gives each renderer one
// overlay; it lives and dies with that renderer, on the GL thread.

#include <glm/vec2.hpp>

#include "platform/render/ScreenOverlay.h"
#include "platform/render/SpriteBatch.h"

namespace zindelo {

class Scene;

class UiOverlay : public ScreenOverlay {
 public:
  void build(const Scene& scene, glm::ivec2 screen, FrameSignature& signature) override;
  void draw(glm::ivec2 screen) override;

 private:
  SpriteBatch batch_;
};

}  // namespace zindelo
