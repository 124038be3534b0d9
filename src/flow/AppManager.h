#pragma once
// The spine of the photo flow: the screen mode, the panels and buttons of
// every mode, the filter wall (paging, the live feed on the planes, the tap
// that opens the preview) and the capture that freezes the photo.

#include "common/TamsoEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class AppManager : public Component {
  ZINDELO_COMPONENT(AppManager);

 public:
  // The running controller; reads as absent once its scene is gone.
  static Ref<AppManager> instance;

  // Re-orients the effect planes after a camera switch.
  void changeCameraMode(TAMSO::CameraMode mode);

 protected:
  void start() override;
};

}  // namespace zindelo
