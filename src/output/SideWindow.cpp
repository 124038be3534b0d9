/*
 * Starts the slide of a window to its shown or hidden place, both through one helper that differs
 * only in the target position.
 */
#include "output/SideWindow.h"

#include "platform/core/Component.h"
#include "platform/core/EngineContext.h"
#include "platform/tween/TweenRunner.h"

namespace zindelo {

namespace {
Tween* slideTo(const Component& by, Transform& window, const glm::vec3& place) {
  TweenRunner* tweens = by.context().service<TweenRunner>();
  // Without the service nothing moves, so callers must check the result before using it.
  if (!tweens) return nullptr;
  return &tweens->moveLocal(window, place, SideWindow::kSlideSeconds);
}
}  // namespace

Tween* SideWindow::slideIn(const Component& by, Transform& window) {
  return slideTo(by, window, kShownPosition);
}

Tween* SideWindow::slideOut(const Component& by, Transform& window) {
  return slideTo(by, window, kHiddenPosition);
}

}  // namespace zindelo
