#pragma once
// Marks the full view that a previewed effect plane takes: on wake, and
// whenever the screen changes size, its scale becomes the visible world
// (W / 10, 1, H / 10) of the 10 x 10 plane. Every wake runs before any start,
// so the effect planes read it laid out, and it hears of a resize before them.

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class MainPlaneController : public Component {
  ZINDELO_COMPONENT(MainPlaneController);

 protected:
  void wake() override;

 private:
  void layOut();
};

}  // namespace zindelo
