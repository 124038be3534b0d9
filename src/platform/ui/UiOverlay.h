#pragma once
// Draws the UI: one overlay on the engine's renderer (after the cameras, on
// the screen) that brings every control's visuals up to date, lays the
// current scene's canvases out (UiTree) and draws their graphics in order
// with a SpriteBatch, each clipped as its scroll views clip it.

#include <glm/vec2.hpp>

namespace zindelo {

class Engine;
class Scene;
class SpriteBatch;

class UiOverlay {
 public:
  // Adds the overlay to the engine's renderer unless that renderer has it;
  // nothing without a renderer. Cheap enough to call every frame.
  static void install(Engine& engine);
  static void draw(const Scene& scene, SpriteBatch& batch, glm::ivec2 screen);
};

}  // namespace zindelo
