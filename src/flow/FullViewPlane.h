#pragma once
// Lays the 10 x 10 plane over the whole view of the main camera, upright and
// unmirrored, at any screen shape, on wake and again whenever the screen
// changes size: a picture of the screen's shape on it (the frozen photo)
// shows where it was taken, scaled to the screen, sharp or not. A picture of
// another shape (a photo taken before a resize) covers the view as the wall's
// pictures do (PictureCover): cropped evenly, never squeezed.

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class FullViewPlane : public Component {
  ZINDELO_COMPONENT(FullViewPlane);

 protected:
  void wake() override;
  void tick() override;

 private:
  void layOut();
};

}  // namespace zindelo
