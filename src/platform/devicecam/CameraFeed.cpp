/*
 * Shows a camera's frames in a texture and keeps trying when the camera drops out. The source
 * delivers into a mailbox, and uploadPending, meant to be called repeatedly with the current time,
 * polls the source, takes the waiting picture and then looks for a failure. A failure stops the
 * source and sets a time for the next try, with growing delays until a picture arrives or play or
 * stop clears the interruption.
 */
#include "platform/devicecam/CameraFeed.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/devicecam/FrameSource.h"

namespace zindelo {

namespace {
std::string logName(const std::string& device) {
  return device.empty() ? "The default camera" : "Camera '" + device + "'";
}
}  // namespace

// The base is initialised before the members, so it can still read deviceName; the move then
// empties the parameter, and the texture's name comes from the member. Opaque black shows until
// the first picture.
CameraFeed::CameraFeed(std::string deviceName, FeedRequest request,
                       std::unique_ptr<FrameSource> source)
    : Asset("CameraFeed " + deviceName),
      deviceName_(std::move(deviceName)),
      request_(request),
      texture_(std::make_shared<Texture>(request.width, request.height, TextureFormat::RGBA32,
                                         "CameraFeed " + deviceName_)),
      source_(std::move(source)) {
  texture_->fill({0, 0, 0, 1});
  texture_->apply();
}

CameraFeed::~CameraFeed() {
  // The source was started with a reference to the mailbox, so it stops before the members are
  // destroyed.
  if (source_) source_->stop();
}

void CameraFeed::play() {
  if (playing_ || !source_) return;
  endInterruption();
  // A failed start here is only logged: interrupted_ is false by now, so uploadPending does not
  // try again.
  if (auto started = startSource(); !started) {
    Log::warning(logName(deviceName_) + " cannot be opened: " + started.error());
  }
}

void CameraFeed::stop() {
  // Comes before the playing_ test, so that stopping a feed that is waiting for its next try also
  // cancels that try.
  endInterruption();
  if (!playing_) return;
  source_->stop();
  playing_ = false;
}

Result<void> CameraFeed::startSource() {
  mailbox_.reset();
  if (auto started = source_->start(mailbox_); !started) {
    source_->stop();
    return started;
  }
  playing_ = true;
  return {};
}

void CameraFeed::endInterruption() {
  interrupted_ = false;
  retryAt_ = -1;
  retryDelay_ = kFirstRetrySeconds;
}

void CameraFeed::interrupt(const FrameTime& time, const std::string& reason) {
  source_->stop();
  playing_ = false;
  // One line when it stops; the tries after it stay quiet until one brings a picture.
  if (!interrupted_) {
    Log::warning(logName(deviceName_) + " stopped: " + reason);
    interrupted_ = true;
  }
  retryAt_ = time.time + retryDelay_;
  // Doubled after use: the waits run d, 2d, 4d up to the longest. A restart alone does not reset
  // them, only a picture does.
  retryDelay_ = std::min(retryDelay_ * 2, kLongestRetrySeconds);
}

void CameraFeed::uploadPending(const FrameTime& time, bool upload) {
  if (interrupted_ && !playing_ && time.time >= retryAt_) {
    if (auto started = startSource(); !started) interrupt(time, started.error());
  }
  if (!playing_) return;
  source_->poll(time);
  // Kept now because take overwrites shown_.
  const glm::ivec2 before{shown_.width, shown_.height};
  if (mailbox_.take(shown_)) {
    const glm::ivec2 now{shown_.width, shown_.height};
    // The texture follows below; the line tells why the planes' crop moved.
    if (frameCount_ > 0 && now != before) {
      Log::info(logName(deviceName_) + " changed its picture from " + std::to_string(before.x) +
                " x " + std::to_string(before.y) + " to " + std::to_string(now.x) + " x " +
                std::to_string(now.y));
    }
    ++frameCount_;
    if (interrupted_) {
      Log::info(logName(deviceName_) + " is back");
      endInterruption();
    }
    if (upload) {
      // The texture is the GPU's from now on: its CPU copy would only be a stale second buffer.
      if (!uploadedOnce_) texture_->dropCpuCopy();
      uploadedOnce_ = true;
      texture_->uploadDirect(shown_.pixels.data(), shown_.width, shown_.height, shown_.channels);
    } else if (texture_->size() != glm::ivec2(shown_.width, shown_.height)) {
      texture_->resize(shown_.width, shown_.height);
    }
  }
  // Checked last, so a picture that arrived ahead of the failure is still used.
  if (auto failure = mailbox_.takeFailure()) interrupt(time, *failure);
}

nlohmann::ordered_json CameraFeed::describe() const {
  return {{"name", name()},
          {"device", deviceName_},
          {"width", width()},
          {"height", height()},
          {"playing", playing_},
          {"frames", frameCount_},
          {"interrupted", interrupted_}};
}

}  // namespace zindelo
