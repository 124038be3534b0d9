#pragma once
// The device camera as the app sees it: the camera devices, feeds (a camera's
// live picture in a texture) at a requested size and rate, and camera
// authorisation. Backends: GstCameraService (real cameras and video files),
// TestCameraService (the built-in test camera; also the tests' double).
// Main thread only; the engine calls uploadPendingFrames at the start of
// every frame.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/FrameTime.h"
#include "platform/devicecam/AuthorizationRequest.h"
#include "platform/devicecam/CameraDevice.h"
#include "platform/devicecam/CameraFeed.h"
#include "platform/devicecam/FrameGeometry.h"

namespace zindelo {

class FrameSource;

class DeviceCameraService {
 public:
  DeviceCameraService() = default;
  virtual ~DeviceCameraService();
  DeviceCameraService(const DeviceCameraService&) = delete;
  DeviceCameraService& operator=(const DeviceCameraService&) = delete;

  // The cameras now present, in a stable order.
  virtual std::vector<CameraDevice> devices() const = 0;

  // A new, stopped feed for the named device, or the default device for the empty name. Sizes
  // and rate are clamped to what a texture and a camera can take. A device that cannot be opened
  // still gives a feed; playing it logs why and leaves it stopped.
  std::shared_ptr<CameraFeed> createFeed(const std::string& deviceName, FeedRequest request);
  // The centre crop of width x height.
  std::shared_ptr<CameraFeed> createFeed(const std::string& deviceName, int width, int height,
                                         int fps);

  // The size the user chose for the app's live camera (`--camera-size`), which the app asks for
  // in place of its own choice; nothing when the choice is the app's.
  const std::optional<glm::ivec2>& chosenFeedSize() const { return chosenFeedSize_; }
  void chooseFeedSize(std::optional<glm::ivec2> size) { chosenFeedSize_ = size; }

  // Whether the feeds made from now on follow the frame clock (FeedRequest::followsFrameClock).
  void followFrameClock(bool follows) { followsFrameClock_ = follows; }

  // Asks for camera authorisation; the answer comes on a later frame.
  virtual std::shared_ptr<AuthorizationRequest> requestAuthorization() = 0;
  // The answer of the last request answered; false before any.
  virtual bool hasAuthorization() const = 0;

  // At the start of every frame, on the main thread: the backend's own work (device changes,
  // answers), then every live feed takes its newest camera frame. `upload` tells whether a GL
  // context is current; without one the feeds keep their pictures on the CPU side only.
  void uploadPendingFrames(const FrameTime& time, bool upload);

  // Feeds still held by someone, oldest first.
  std::vector<std::shared_ptr<CameraFeed>> liveFeeds() const;

 protected:
  // The device the empty name stands for; empty when there is none.
  virtual std::string defaultDevice() const;
  virtual std::unique_ptr<FrameSource> makeSource(const std::string& deviceName,
                                                  const FeedRequest& request) = 0;
  virtual void poll(const FrameTime& time);

 private:
  std::vector<std::weak_ptr<CameraFeed>> feeds_;
  bool followsFrameClock_ = false;
  std::optional<glm::ivec2> chosenFeedSize_;
};

}  // namespace zindelo
