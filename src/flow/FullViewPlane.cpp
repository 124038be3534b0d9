#include "flow/FullViewPlane.h"

#include "flow/ViewMeasures.h"
#include "platform/core/Transform.h"

namespace zindelo {

ZINDELO_REGISTER(FullViewPlane) {}

void FullViewPlane::wake() {
  // The front camera's turn without its mirror: the plane's local x spans
  // the view's height and its local z the width.
  ViewMeasures view = viewMeasuresOf(*this);
  transform().setLocalEulerAngles({0, 90, -90});
  transform().setLocalScale({view.height / 10, 1, view.width / 10});
}

}  // namespace zindelo
