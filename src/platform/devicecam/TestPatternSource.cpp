/*
 * Turns the frame time into pictures for one camera feed. Starting fixes the picture's look from
 * the shared camera state. Each poll reads that state again, reports a lost device or refused
 * access to the mailbox, and otherwise draws and publishes when the frame number has changed.
 */
#include "platform/devicecam/TestPatternSource.h"

#include <algorithm>
#include <cmath>

#include "platform/devicecam/FrameMailbox.h"

namespace zindelo {

TestPatternSource::TestPatternSource(std::shared_ptr<const TestCameraState> state,
                                     std::string deviceName, FeedRequest request)
    : state_(std::move(state)), deviceName_(std::move(deviceName)), request_(request) {}

bool TestPatternSource::present() const {
  return std::any_of(state_->devices.begin(), state_->devices.end(),
                     [&](const CameraDevice& d) { return d.name == deviceName_; });
}

Result<void> TestPatternSource::start(FrameMailbox& mailbox) {
  if (!state_->grantsAuthorization) return Failure{"camera access refused"};
  auto it = std::find_if(state_->devices.begin(), state_->devices.end(),
                         [&](const CameraDevice& d) { return d.name == deviceName_; });
  if (it == state_->devices.end()) {
    return Failure{deviceName_.empty() ? "no camera is present" : "no such camera"};
  }
  int rotation = it->facesUser ? 0 : 180;
  FrameGeometry geometry = FrameGeometry::forRequest(kSensorSize, rotation, request_);
  // The palette index is taken once, so a later change of the device list does not recolour a
  // running feed.
  look_ = {it->facesUser, static_cast<int>(it - state_->devices.begin()), request_.fps,
           geometry.outputSize()};
  mailbox_ = &mailbox;
  // Forgetting the last number lets a restarted feed publish on its first poll, even within the
  // same camera frame.
  lastFrame_.reset();
  return {};
}

void TestPatternSource::stop() {
  mailbox_ = nullptr;
}

void TestPatternSource::poll(const FrameTime& time) {
  if (!mailbox_) return;
  if (!present()) {
    mailbox_->fail("the device went away");
    return;
  }
  if (!state_->grantsAuthorization) {
    mailbox_->fail("camera access refused");
    return;
  }
  std::uint64_t frame = frameNumberAt(time.time, look_.fps);
  // Polled 60 times a second at 15 fps, about three polls in four end here.
  if (lastFrame_ == frame) return;
  lastFrame_ = frame;
  TestPattern::render(look_, frame, mailbox_->back());
  mailbox_->publish();
}

// At 15 fps, 0.2 seconds gives frame 3; a negative time counts as 0 and a rate below 1 as 1.
std::uint64_t TestPatternSource::frameNumberAt(double time, int fps) {
  // The small allowance keeps sums of fixed steps (1/60 + ...) from landing just short of a frame.
  double frames = std::floor(std::max(0.0, time) * std::max(1, fps) + 1e-6);
  return static_cast<std::uint64_t>(frames);
}

}  // namespace zindelo
