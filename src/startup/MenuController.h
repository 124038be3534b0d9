#pragma once
// Moves between scenes for menu controls: LoadScene(sceneName) opens that
// scene in place of the current one at the start of the next frame. A name
// that is not among the app's scenes opens nothing: the error is logged and
// the current scene stays.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class MenuController : public Component {
  ZINDELO_COMPONENT(MenuController);

 public:
  void LoadScene(std::string sceneName);
};

}  // namespace zindelo
