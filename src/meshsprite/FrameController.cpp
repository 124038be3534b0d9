#include "meshsprite/FrameController.h"

namespace zindelo {

ZINDELO_REGISTER(FrameController) {
  r.field("m_isNeedApply", &FrameController::m_isNeedApply)
      .property("isNeedApply", &FrameController::isNeedApply)
      .operation("ClearAll", &FrameController::ClearAll);
}

void FrameController::ClearAll() {
  m_isNeedApply = false;
}

}  // namespace zindelo
