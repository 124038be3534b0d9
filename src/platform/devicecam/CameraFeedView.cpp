#include "platform/devicecam/CameraFeedView.h"

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/devicecam/DeviceCameraService.h"
#include "platform/render/MeshRenderer.h"

namespace zindelo {

ZINDELO_REGISTER(CameraFeedView) {
  r.field("deviceName", &CameraFeedView::deviceName)
      .field("width", &CameraFeedView::width)
      .field("height", &CameraFeedView::height)
      .field("framesPerSecond", &CameraFeedView::framesPerSecond)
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
  feed_ = cameras->createFeed(deviceName, width, height, framesPerSecond);
  if (!feed_) return;
  feed_->play();
  renderer->material()->setMainTexture(feed_->texture());
}

void CameraFeedView::destroyed() {
  if (feed_) feed_->stop();
}

}  // namespace zindelo
