#pragma once
// The live picture of one camera in a texture: created stopped for a device
// at a requested size and rate; play, stop, is playing. The device's frames
// are decoded off the main thread; at the start of each frame the service
// takes the newest one into the texture on the main thread, once per new
// camera frame. A stopped feed keeps its last picture. A camera that fails or
// goes away while playing stops the feed with one warning and is interrupted:
// it is tried again on the frame clock after 1 s, then 2, 4, ... at most 30 s
// apart, quietly, until a picture comes (one info line); play() and stop()
// end the interruption, and a failed play() is not tried again. A
// picture of another size than the last one (a camera that changes its mode
// mid-stream) resizes the texture, with one info line.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Asset.h"
#include "platform/core/FrameTime.h"
#include "platform/core/Result.h"
#include "platform/devicecam/FrameGeometry.h"
#include "platform/devicecam/FrameMailbox.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace zindelo {

class FrameSource;

class CameraFeed : public Asset {
 public:
  CameraFeed(std::string deviceName, FeedRequest request, std::unique_ptr<FrameSource> source);
  ~CameraFeed() override;
  CameraFeed(const CameraFeed&) = delete;
  CameraFeed& operator=(const CameraFeed&) = delete;

  // What materials show (RGBA). Opaque black until the first frame.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const std::string& deviceName() const { return deviceName_; }
  const FeedRequest& request() const { return request_; }
  // The size the device delivers (the texture's); the requested size until the first frame.
  glm::ivec2 size() const { return texture_->size(); }
  int width() const { return texture_->width(); }
  int height() const { return texture_->height(); }

  static constexpr double kFirstRetrySeconds = 1;
  static constexpr double kLongestRetrySeconds = 30;

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  // The camera stopped on its own and no picture has come since: its last picture is stale.
  bool isInterrupted() const { return interrupted_; }

  // Camera frames taken into the texture so far.
  std::uint64_t frameCount() const { return frameCount_; }
  // The picture last taken (RGBA, bottom row first); empty before the first frame.
  const Image& lastFrame() const { return shown_; }

  // Main thread, at the start of a frame (DeviceCameraService calls it): takes the newest camera
  // frame, uploading it to the texture when `upload` (a GL context is current), and acts on a
  // failure.
  void uploadPending(const FrameTime& time, bool upload);

  nlohmann::ordered_json describe() const override;

 private:
  Result<void> startSource();
  // Stops the source and sets the next try, each wait twice the last.
  void interrupt(const FrameTime& time, const std::string& reason);
  void endInterruption();

  std::string deviceName_;
  FeedRequest request_;
  std::shared_ptr<Texture> texture_;
  // Before the source: it may write into the mailbox until it is destroyed.
  FrameMailbox mailbox_;
  std::unique_ptr<FrameSource> source_;
  Image shown_;
  bool playing_ = false;
  bool interrupted_ = false;
  double retryAt_ = -1;  // frame-clock time of the next try while interrupted
  double retryDelay_ = kFirstRetrySeconds;
  bool uploadedOnce_ = false;
  std::uint64_t frameCount_ = 0;
};

}  // namespace zindelo
