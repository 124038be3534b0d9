#pragma once
// Takes the tracker's pictures from the camera: the newest playing feed's
// picture, upright and grey, once per camera frame it takes. Main thread.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ar/GreyImage.h"

namespace zindelo {

class CameraFeed;
class DeviceCameraService;

class CameraPictureReader {
 public:
  // The newest feed that plays and has a picture (a camera switch makes a new one); null when none.
  static std::shared_ptr<CameraFeed> playingFeed(DeviceCameraService& cameras);

  // Nothing when no feed plays or its picture was read already.
  std::optional<GreyImage> next(DeviceCameraService& cameras);

 private:
  std::weak_ptr<CameraFeed> feed_;
  std::uint64_t frame_ = 0;
};

}  // namespace zindelo
