#include "flow/FullViewPlane.h"

#include "flow/PictureCover.h"
#include "flow/ViewMeasures.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace zindelo {

ZINDELO_REGISTER(FullViewPlane) {}

void FullViewPlane::wake() {
  layOut();
  context().screenResized().add(this, [this](glm::ivec2) { layOut(); });
}

void FullViewPlane::layOut() {
  // The front camera's turn without its mirror: the plane's local x spans
  // the view's height and its local z the width.
  ViewMeasures view = viewMeasuresOf(*this);
  transform().setLocalEulerAngles({0, 90, -90});
  transform().setLocalScale({view.height / 10, 1, view.width / 10});
}

void FullViewPlane::tick() {
  if (auto* renderer = getComponent<MeshRenderer>()) PictureCover::cover(*renderer);
}

}  // namespace zindelo
