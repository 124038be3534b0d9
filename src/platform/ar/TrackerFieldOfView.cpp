/*
 * Each tick writes the tracker model's vertical field of view into the Camera found through
 * getComponent, leaving the old value when no valid picture is playing.
 */
#include "platform/ar/TrackerFieldOfView.h"

#include "platform/ar/CameraPictureReader.h"
#include "platform/ar/TrackerCameraModel.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Registration.h"
#include "platform/devicecam/DeviceCameraService.h"
#include "platform/render/Camera.h"

namespace zindelo {

ZINDELO_REGISTER(TrackerFieldOfView) {}

void TrackerFieldOfView::tick() {
  auto* cameras = context().service<DeviceCameraService>();
  auto* camera = getComponent<Camera>();
  if (!cameras || !camera) return;
  const auto feed = CameraPictureReader::playingFeed(*cameras);
  if (!feed || !feed->lastFrame().valid()) return;
  const Image& picture = feed->lastFrame();
  // A 640 by 480 picture in a square view shows its full height, giving about 51 degrees.
  camera->fieldOfView = static_cast<float>(TrackerCameraModel::coveredVerticalFieldOfView(
      picture.width, picture.height, camera->aspect()));
}

}  // namespace zindelo
