/*
 * Lets a control open a scene by name through a registered operation that passes the name to the
 * application service, if there is one.
 */
#include "startup/MenuController.h"

#include "platform/core/EngineContext.h"
#include "platform/native/ApplicationService.h"

namespace zindelo {

ZINDELO_REGISTER(MenuController) {
  r.operation("LoadScene", &MenuController::LoadScene);
}

void MenuController::LoadScene(std::string sceneName) {
  if (auto* application = context().service<ApplicationService>()) {
    application->loadScene(sceneName);
  }
}

}  // namespace zindelo
