/*
 * Turns the platform and any chosen size into one feed request at kLiveCameraFps.
 */
#include "camera/LiveCameraRequest.h"

namespace zindelo {

FeedRequest liveCameraRequest(bool onPhone, const std::optional<glm::ivec2>& chosenSize) {
  // Tested first, so a chosen 800 x 600 overrides a phone's 480 x 640.
  if (chosenSize) return FeedRequest{chosenSize->x, chosenSize->y, kLiveCameraFps};
  if (onPhone) return FeedRequest{kPhoneCameraSize.x, kPhoneCameraSize.y, kLiveCameraFps};
  return FeedRequest::ownShapeWithin(kDesktopCameraBound, kLiveCameraFps);
}

}  // namespace zindelo
