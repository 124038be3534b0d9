#pragma once
// Leaves the app: when Escape (a phone's Back key) goes down, except in kiosk
// mode, and through Quit() for a control. The run ends through the platform's normal exit and
// saves nothing first.

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class q : public Component {
  ZINDELO_COMPONENT(q);

 public:
  void Quit();

 protected:
  void tick() override;
};

}  // namespace zindelo
