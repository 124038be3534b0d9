#pragma once
// On the camera that draws AR content over the camera picture: keeps its
// vertical field of view the tracker's camera model's (TrackerCameraModel)
// for the picture on show as it covers the camera's view, every frame, so the
// content stays over the targets at any window shape and picture size. The
// picture is the newest playing feed's, the one the tracker reads.

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class TrackerFieldOfView : public Component {
  ZINDELO_COMPONENT(TrackerFieldOfView);

 protected:
  void tick() override;
};

}  // namespace zindelo
