#pragma once
// The built-in test camera: two devices, "Test Camera Front" facing the user
// and "Test Camera Back" not, each with its own deterministic moving picture
// (TestPattern), so the app always has a camera and screenshots repeat. It is
// also the tests' double: the device list can be changed (a feed whose device
// leaves stops with a warning) and authorisation can be refused (requests
// answer no and feeds do not open). Requests are answered at the start of
// the next frame.

#include <memory>
#include <vector>

#include "platform/devicecam/DeviceCameraService.h"
#include "platform/devicecam/TestPatternSource.h"

namespace zindelo {

class TestCameraService : public DeviceCameraService {
 public:
  static constexpr const char* kFrontName = "Test Camera Front";
  static constexpr const char* kBackName = "Test Camera Back";
  static std::vector<CameraDevice> builtInDevices();

  TestCameraService();
  explicit TestCameraService(std::vector<CameraDevice> devices);

  std::vector<CameraDevice> devices() const override;
  std::shared_ptr<AuthorizationRequest> requestAuthorization() override;
  bool hasAuthorization() const override { return authorized_; }

  // The double's controls.
  void setDevices(std::vector<CameraDevice> devices);
  void setGrantsAuthorization(bool grants);

 protected:
  std::unique_ptr<FrameSource> makeSource(const std::string& deviceName,
                                          const FeedRequest& request) override;
  void poll(const FrameTime& time) override;

 private:
  std::shared_ptr<TestCameraState> state_;
  std::vector<std::shared_ptr<AuthorizationRequest>> pending_;
  bool authorized_ = false;
};

}  // namespace zindelo
