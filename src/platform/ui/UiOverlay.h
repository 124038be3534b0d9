#pragma once
// Draws the UI: after the cameras, on the screen, it brings every control's
// visuals up to date, lays the scene's canvases out (UiTree) and draws their
// graphics in order with a SpriteBatch, each clipped as its scroll views clip
// it. The engine gives each renderer one overlay; it lives and dies with that
// renderer, on the GL thread.

#include <glm/vec2.hpp>

#include "platform/render/SpriteBatch.h"

namespace zindelo {

class Scene;

class UiOverlay {
 public:
  void draw(const Scene& scene, glm::ivec2 screen);

 private:
  SpriteBatch batch_;
};

}  // namespace zindelo
