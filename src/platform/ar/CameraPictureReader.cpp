#include "platform/ar/CameraPictureReader.h"

#include <algorithm>

#include "platform/ar/UprightGrey.h"
#include "platform/devicecam/DeviceCameraService.h"

namespace zindelo {

std::optional<GreyImage> CameraPictureReader::next(DeviceCameraService& cameras) {
  auto feeds = cameras.liveFeeds();
  // The newest feed that plays: a camera switch makes a new one.
  auto playing = std::find_if(feeds.rbegin(), feeds.rend(), [](const auto& feed) {
    return feed->isPlaying() && feed->frameCount() > 0;
  });
  if (playing == feeds.rend()) return std::nullopt;
  const auto& feed = *playing;
  if (feed == feed_.lock() && feed->frameCount() == frame_) return std::nullopt;
  feed_ = feed;
  frame_ = feed->frameCount();

  const auto devices = cameras.devices();
  auto device = std::find_if(devices.begin(), devices.end(),
                             [&](const auto& d) { return d.name == feed->deviceName(); });
  const bool facesAway = device != devices.end() && !device->facesUser;
  return uprightGrey(feed->lastFrame(), facesAway);
}

}  // namespace zindelo
