/*
 * Connects a camera feed to the object's material when the component starts, and stops it when the
 * component is destroyed. A missing service, renderer or material ends start() with a warning and
 * leaves feed_ unassigned.
 */
#include "platform/devicecam/CameraFeedView.h"

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/devicecam/DeviceCameraService.h"
#include "platform/render/MeshRenderer.h"

namespace zindelo {

ZINDELO_REGISTER(CameraFeedView) {
  r.field("deviceName", &CameraFeedView::deviceName)
      .field("width", &CameraFeedView::width)
      .field("height", &CameraFeedView::height)
      .field("framesPerSecond", &CameraFeedView::framesPerSecond)
      .field("preferBackCamera", &CameraFeedView::preferBackCamera)
      .field("feed", &CameraFeedView::feed_);
}

void CameraFeedView::start() {
  DeviceCameraService* cameras = context().service<DeviceCameraService>();
  auto* renderer = getComponent<MeshRenderer>();
  if (!cameras || !renderer || !renderer->sharedMaterial()) {
    Log::warning("CameraFeedView on '" + sceneObject().path() +
                 "' needs the cameras and a mesh renderer with a material");
    return;
  }
  std::string device = deviceName;
  bool facesAway = false;
  if (preferBackCamera) {
    // The last one listed, as the main scene's camera picks.
    for (const CameraDevice& d : cameras->devices()) {
      // The comma puts both assignments under the condition. Without a break, two devices facing
      // away leave the second chosen.
      if (!d.facesUser) device = d.name, facesAway = true;
    }
  }
  feed_ = cameras->createFeed(device, width, height, framesPerSecond);
  if (!feed_) return;
  // Turned only once a feed exists, so a failed creation leaves the object's rotation alone.
  if (facesAway) transform().rotate({0, 1, 0}, 180);
  feed_->play();
  renderer->material()->setMainTexture(feed_->texture());
}

void CameraFeedView::destroyed() {
  // feed_ is null when start() returned early.
  if (feed_) feed_->stop();
}

}  // namespace zindelo
