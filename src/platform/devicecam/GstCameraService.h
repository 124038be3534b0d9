#pragma once
// The real device camera, through GStreamer: the cameras its device monitor
// finds (V4L2 webcams; libcamera and PipeWire cameras where the machine has
// them, where GStreamer hides the V4L2 nodes they wrap), or a video file
// standing in for a camera. Device changes are picked up at the start of
// each frame. Authorisation is granted when a camera can be opened, which a
// probe on a worker thread finds out.

#include <memory>
#include <string>

#include "platform/devicecam/DeviceCameraService.h"

namespace zindelo {

class GstCameraService : public DeviceCameraService {
 public:
  // Every camera present, or only the one named `only` when it is not empty.
  static std::unique_ptr<GstCameraService> forDevices(std::string only = {});
  // One device, named after the file, facing the user; its video loops, a still picture stays.
  static std::unique_ptr<GstCameraService> forFile(std::string path);
  ~GstCameraService() override;

  std::vector<CameraDevice> devices() const override;
  std::shared_ptr<AuthorizationRequest> requestAuthorization() override;
  bool hasAuthorization() const override;

  struct Impl;

 protected:
  std::string defaultDevice() const override;
  std::unique_ptr<FrameSource> makeSource(const std::string& deviceName,
                                          const FeedRequest& request) override;
  void poll(const FrameTime& time) override;

 private:
  explicit GstCameraService(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace zindelo
