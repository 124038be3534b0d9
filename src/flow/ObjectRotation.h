#pragma once
// Turns its scene object by one degree about each of its own axes every frame.

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class ObjectRotation : public Component {
  ZINDELO_COMPONENT(ObjectRotation);

 protected:
  void tick() override;
};

}  // namespace zindelo
