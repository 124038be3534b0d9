#pragma once
// The built-in test camera's frames for one feed. The frame number follows
// the engine's frame time at the requested rate, so a simulated clock gives
// the same pictures on every run. The picture is drawn on the main thread
// when a new frame number comes up: there is nothing to decode, and drawing
// it there keeps it in step with the frame time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/devicecam/CameraDevice.h"
#include "platform/devicecam/FrameGeometry.h"
#include "platform/devicecam/FrameSource.h"
#include "platform/devicecam/TestPattern.h"

namespace zindelo {

// What the test camera's service says now; its sources read it on the main thread.
struct TestCameraState {
  std::vector<CameraDevice> devices;
  bool grantsAuthorization = true;
};

class TestPatternSource : public FrameSource {
 public:
  // Portrait, as a phone's cameras are seen upright; a request is cropped from it, and a request
  // for the device's own shape gets it whole.
  static constexpr glm::ivec2 kSensorSize{720, 1280};

  TestPatternSource(std::shared_ptr<const TestCameraState> state, std::string deviceName,
                    FeedRequest request);

  Result<void> start(FrameMailbox& mailbox) override;
  void stop() override;
  void poll(const FrameTime& time) override;

  // The camera frame shown at a frame time.
  static std::uint64_t frameNumberAt(double time, int fps);

 private:
  bool present() const;

  std::shared_ptr<const TestCameraState> state_;
  std::string deviceName_;
  FeedRequest request_;
  TestPatternSettings look_;
  FrameMailbox* mailbox_ = nullptr;
  std::optional<std::uint64_t> lastFrame_;
};

}  // namespace zindelo
