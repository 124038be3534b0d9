/*
 * Connects one palette button to the frame editor by name. start() first tries the frame's picture
 * and listens for clicks only if it loads; clicked() then passes the name on.
 */
#include "meshsprite/FrameUIItemController.h"

#include "meshsprite/FrameController.h"
#include "platform/core/AssetLibrary.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Scene.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiButton.h"

namespace zindelo {

ZINDELO_REGISTER(FrameUIItemController) {
  r.field("framename", &FrameUIItemController::framename);
}

void FrameUIItemController::start() {
  // A frame whose picture cannot be loaded (reported by the asset library) is not offered.
  if (!context().assets().tryLoad<Texture>("Resources/Frame/" + framename)) {
    sceneObject().setActive(false);
    return;
  }
  if (auto* button = getComponent<UiButton>())
    button->clickEvent().add(this, &FrameUIItemController::clicked);
}

void FrameUIItemController::clicked() {
  // Looked up on each tap, so no pointer is held between taps. Without the object or its
  // controller the tap does nothing.
  SceneObject* manager = scene()->find("FrameManager");
  auto* frames = manager ? manager->getComponent<FrameController>() : nullptr;
  if (frames) frames->updateMeshSprite(framename);
}

}  // namespace zindelo
