/*
 * Makes feeds and drives them once a frame on behalf of a derived backend. createFeed() settles
 * the request and device name before makeSource() sees them, and remembers the feed weakly, so the
 * holders of the returned pointer decide how long it lives. uploadPendingFrames() lets the backend
 * poll first, then serves the feeds still held.
 */
#include "platform/devicecam/DeviceCameraService.h"

#include <algorithm>

#include "platform/devicecam/FrameSource.h"
#include "platform/render/Texture.h"

namespace zindelo {

namespace {
constexpr int kMaxFps = 240;
}

DeviceCameraService::~DeviceCameraService() = default;

std::shared_ptr<CameraFeed> DeviceCameraService::createFeed(const std::string& deviceName,
                                                            int width, int height, int fps) {
  return createFeed(deviceName, FeedRequest{width, height, fps});
}

std::shared_ptr<CameraFeed> DeviceCameraService::createFeed(const std::string& deviceName,
                                                            FeedRequest request) {
  request.width = std::clamp(request.width, 1, Texture::kMaxSize);
  request.height = std::clamp(request.height, 1, Texture::kMaxSize);
  request.fps = std::clamp(request.fps, 1, kMaxFps);
  // The service's own setting overwrites whatever the caller put in this field.
  request.followsFrameClock = followsFrameClock_;
  // Resolved now, so the feed keeps a concrete name; it stays empty when there is no default
  // device.
  std::string name = deviceName.empty() ? defaultDevice() : deviceName;
  auto feed = std::make_shared<CameraFeed>(name, request, makeSource(name, request));
  // Erasing keeps the order of the rest, which liveFeeds() relies on for oldest first.
  std::erase_if(feeds_, [](const std::weak_ptr<CameraFeed>& f) { return f.expired(); });
  feeds_.push_back(feed);
  return feed;
}

void DeviceCameraService::uploadPendingFrames(const FrameTime& time, bool upload) {
  poll(time);
  // A snapshot: a feed dropped or made while this runs waits for the next frame.
  for (auto& feed : liveFeeds()) feed->uploadPending(time, upload);
}

std::vector<std::shared_ptr<CameraFeed>> DeviceCameraService::liveFeeds() const {
  std::vector<std::shared_ptr<CameraFeed>> live;
  for (auto& weak : feeds_) {
    if (auto feed = weak.lock()) live.push_back(std::move(feed));
  }
  return live;
}

std::string DeviceCameraService::defaultDevice() const {
  auto list = devices();
  return list.empty() ? std::string() : list.front().name;
}

void DeviceCameraService::poll(const FrameTime&) {}

}  // namespace zindelo
