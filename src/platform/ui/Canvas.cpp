#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiOverlay.h"

namespace zindelo {

ZINDELO_REGISTER(Canvas) {
  r.field("referenceResolution", &Canvas::referenceResolution)
      .field("sortingOrder", &Canvas::sortingOrder)
      .property("scaleFactor", &Canvas::scaleFactor)
      .property("size", &Canvas::size);
}

float Canvas::scaleFor(glm::ivec2 screen) const {
  glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1));
  float scale = std::min(static_cast<float>(screen.x) / reference.x,
                         static_cast<float>(screen.y) / reference.y);
  return scale > 0 ? scale : 1;
}

glm::vec2 Canvas::sizeFor(glm::ivec2 screen) const {
  return glm::vec2(screen) / scaleFor(screen);
}

float Canvas::scaleFactor() const {
  return scene() ? scaleFor(engine().screenSize()) : 1;
}

glm::vec2 Canvas::size() const {
  return scene() ? sizeFor(engine().screenSize()) : referenceResolution;
}

void Canvas::wake() {
  if (!UiEventSystem::find(*scene())) sceneObject().addComponent<UiEventSystem>();
  UiOverlay::install(engine());
}

// A renderer attached after the scene woke gets the overlay here.
void Canvas::enable() {
  UiOverlay::install(engine());
}
void Canvas::tick() {
  UiOverlay::install(engine());
}

}  // namespace zindelo
