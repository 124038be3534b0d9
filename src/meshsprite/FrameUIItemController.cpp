/*
 * Subscribes to the button on its own scene object and passes framename on at a tap. The frame
 * editor is looked up at each tap, and a scene without one makes the tap do nothing.
 */
#include "meshsprite/FrameUIItemController.h"

#include "meshsprite/FrameController.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiButton.h"

namespace zindelo {

ZINDELO_REGISTER(FrameUIItemController) {
  r.field("framename", &FrameUIItemController::framename);
}

void FrameUIItemController::start() {
  if (auto* button = getComponent<UiButton>())
    button->clickEvent().add(this, &FrameUIItemController::clicked);
}

void FrameUIItemController::clicked() {
  SceneObject* manager = scene()->find("FrameManager");
  auto* frames = manager ? manager->getComponent<FrameController>() : nullptr;
  if (frames) frames->updateMeshSprite(framename);
}

}  // namespace zindelo
