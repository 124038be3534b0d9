/*
 * Polls the camera controller on start and every tick, and switches the sign's object only when
 * its state differs.
 */
#include "camera/CameraStoppedSign.h"

#include "camera/WebCameraController.h"
#include "platform/core/SceneObject.h"

namespace zindelo {

ZINDELO_REGISTER(CameraStoppedSign) {
  r.field("webCamera", &CameraStoppedSign::webCamera)
      .field("sign", &CameraStoppedSign::sign)
      .property("shown", [](const CameraStoppedSign& s) { return s.shown(); });
}

bool CameraStoppedSign::shown() const {
  return sign && sign->activeSelf();
}

void CameraStoppedSign::start() {
  tick();
}

void CameraStoppedSign::tick() {
  if (!sign) return;
  // Without a controller this is false, so a sign left showing is hidden.
  const bool stopped = webCamera && webCamera->isCameraStopped();
  if (sign->activeSelf() != stopped) sign->setActive(stopped);
}

}  // namespace zindelo
