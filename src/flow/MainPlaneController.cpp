/*
 * Sizes the plane to the whole view at wake and after each resize: a view 8 by 6 gives the scale
 * (0.8, 1, 0.6).
 */
#include "flow/MainPlaneController.h"

#include "flow/ViewMeasures.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Transform.h"

namespace zindelo {

ZINDELO_REGISTER(MainPlaneController) {}

void MainPlaneController::wake() {
  layOut();
  context().screenResized().add(this, [this](glm::ivec2) { layOut(); });
}

void MainPlaneController::layOut() {
  ViewMeasures view = viewMeasuresOf(*this);
  transform().setLocalScale({view.width / 10, 1, view.height / 10});
}

}  // namespace zindelo
