/*
 * Small helpers that set positions in the parent's space, so the layout follows the parent as it
 * moves, turns or scales.
 */
#include "decorate/ItemParts.h"

#include "platform/core/SceneObject.h"

namespace zindelo::itemparts {

void setLocalZ(Transform& transform, float z) {
  glm::vec3 position = transform.localPosition();
  position.z = z;
  transform.setLocalPosition(position);
}

// Width 4 and height 2 put the close button at (-2, 1) and the handle at (2, -1).
void placeCornerButtons(SceneObject* closeButton, SceneObject* handle, float width, float height) {
  if (closeButton)
    closeButton->transform().setLocalPosition({-width * 0.5f, height * 0.5f, -kButtonLift});
  if (handle) handle->transform().setLocalPosition({width * 0.5f, -height * 0.5f, -kButtonLift});
}

}  // namespace zindelo::itemparts
