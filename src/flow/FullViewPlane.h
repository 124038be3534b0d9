#pragma once
// Lays the 10 x 10 plane over the whole view of the main camera, upright and
// unmirrored, at any screen shape: a screen-sized picture on it (the frozen
// photo) then shows pixel for pixel where it was taken.

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class FullViewPlane : public Component {
  ZINDELO_COMPONENT(FullViewPlane);

 protected:
  void wake() override;
};

}  // namespace zindelo
