#pragma once
// The gallery's still camera over the device cameras: a still is the first
// picture the default device delivers after the request, taken from a feed
// of that device that is playing already (a device is often opened once
// only) or from one opened for it. Frames of a device that does not face
// the user reach the feed turned by 180 degrees, so that the app's back
// turn shows them upright; a still is turned back, so it is upright itself.
// No picture within kTimeoutSeconds of frame time fails the still.
// Main thread only: poll() runs in the input phase, after the cameras took
// their frames.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/FrameTime.h"
#include "platform/native/StillCamera.h"

namespace zindelo {

class CameraFeed;
class DeviceCameraService;

class DeviceStillCamera : public StillCamera {
 public:
  static constexpr double kTimeoutSeconds = 5.0;
  // A portrait photo's size; a smaller camera gives its own, never scaled up.
  static constexpr int kWidth = 1080;
  static constexpr int kHeight = 1920;
  static constexpr int kFps = 15;

  // The cameras outlive this.
  explicit DeviceStillCamera(DeviceCameraService& cameras);

  void takeStill(Done done) override;
  void poll(const FrameTime& time);

 private:
  struct Pending {
    std::shared_ptr<CameraFeed> feed;
    std::uint64_t framesBefore;
    bool turned;     // the device's frames come turned by 180 degrees
    double started;  // frame time of the first poll; negative before it
    Done done;
  };

  // The default device's feed, one playing already if there is one.
  std::shared_ptr<CameraFeed> defaultFeed();
  bool facesUser(const CameraFeed& feed) const;

  DeviceCameraService& cameras_;
  std::vector<Pending> pending_;
};

}  // namespace zindelo
