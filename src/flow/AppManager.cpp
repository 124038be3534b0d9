#include "flow/AppManager.h"

namespace zindelo {

Ref<AppManager> AppManager::instance;

ZINDELO_REGISTER(AppManager) {
  r.property("instance", [](const AppManager&) { return AppManager::instance; })
      .operation("changeCameraMode", &AppManager::changeCameraMode);
}

void AppManager::start() { instance = this; }

void AppManager::changeCameraMode(TAMSO::CameraMode) {}

}  // namespace zindelo
