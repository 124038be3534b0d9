/*
 * Derives the canvas's orientation, scale and size from a screen size. The functions taking a
 * screen build on one another, and the plain getters feed them the engine's screen, with fixed
 * fallbacks outside a scene.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/EngineContext.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiEventSystem.h"

namespace zindelo {

ZINDELO_REGISTER(Canvas) {
  r.field("referenceResolution", &Canvas::referenceResolution)
      .field("sortingOrder", &Canvas::sortingOrder)
      .field("turnsWithScreen", &Canvas::turnsWithScreen)
      .property("landscape", &Canvas::landscape)
      .property("scaleFactor", &Canvas::scaleFactor)
      .property("size", &Canvas::size);
}

bool Canvas::landscapeFor(glm::ivec2 screen) const {
  return turnsWithScreen && screen.x > screen.y;
}

bool Canvas::landscape() const {
  return scene() && landscapeFor(context().screenSize());
}

float Canvas::scaleFor(glm::ivec2 screen) const {
  // Raising each side to at least 1 keeps the divisions below off zero.
  glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1));
  if (landscapeFor(screen)) reference = {reference.y, reference.x};
  // A 1920 x 1080 screen gives 0.5625 with the default reference upright, but 1 with it turned.
  float scale = std::min(static_cast<float>(screen.x) / reference.x,
                         static_cast<float>(screen.y) / reference.y);
  // A screen with a zero side would give scale 0, by which sizeFor() divides.
  return scale > 0 ? scale : 1;
}

glm::vec2 Canvas::sizeFor(glm::ivec2 screen) const {
  return glm::vec2(screen) / scaleFor(screen);
}

float Canvas::scaleFactor() const {
  return scene() ? scaleFor(context().screenSize()) : 1;
}

glm::vec2 Canvas::size() const {
  return scene() ? sizeFor(context().screenSize()) : referenceResolution;
}

void Canvas::wake() {
  if (!UiEventSystem::find(*scene())) sceneObject().addComponent<UiEventSystem>();
}

}  // namespace zindelo
