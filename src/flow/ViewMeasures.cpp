/*
 * Turns the main camera's orthographic size and the screen's aspect ratio into the visible world
 * size: with an orthographic size of 5 on a 1080x1920 screen, the height is 10 and the width
 * 5.625.
 */
#include "flow/ViewMeasures.h"

#include "platform/core/Component.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace zindelo {

ViewMeasures viewMeasuresOf(const Component& inScene) {
  const Camera* camera = inScene.scene() ? Camera::main(*inScene.scene()) : nullptr;
  glm::ivec2 screen = inScene.context().screenSize();
  // The height check also guards the division below.
  if (!camera || screen.y <= 0) {
    Log::warning("the filter wall has no main camera to lay out for");
    return {};
  }
  float height = 2.0f * camera->orthographicSize;
  return {height * static_cast<float>(screen.x) / static_cast<float>(screen.y), height};
}

}  // namespace zindelo
