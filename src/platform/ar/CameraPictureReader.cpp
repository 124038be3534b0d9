/*
 * Picks the newest feed that is playing, remembers which frame of it was read last and hands each
 * new frame on as an upright grey picture.
 */
#include "platform/ar/CameraPictureReader.h"

#include <algorithm>

#include "platform/ar/UprightGrey.h"
#include "platform/devicecam/DeviceCameraService.h"

namespace zindelo {

std::shared_ptr<CameraFeed> CameraPictureReader::playingFeed(DeviceCameraService& cameras) {
  auto feeds = cameras.liveFeeds();
  auto playing = std::find_if(feeds.rbegin(), feeds.rend(), [](const auto& feed) {
    return feed->isPlaying() && feed->frameCount() > 0;
  });
  return playing == feeds.rend() ? nullptr : *playing;
}

std::optional<GreyImage> CameraPictureReader::next(DeviceCameraService& cameras) {
  const auto feed = playingFeed(cameras);
  if (!feed) return std::nullopt;
  // The feed is compared too, since another feed may have reached the same frame count.
  if (feed == feed_.lock() && feed->frameCount() == frame_) return std::nullopt;
  feed_ = feed;
  frame_ = feed->frameCount();

  const auto devices = cameras.devices();
  auto device = std::find_if(devices.begin(), devices.end(),
                             [&](const auto& d) { return d.name == feed->deviceName(); });
  // A device missing from the list counts as facing the user.
  const bool facesAway = device != devices.end() && !device->facesUser;
  return uprightGrey(feed->lastFrame(), facesAway);
}

}  // namespace zindelo
