/*
 * Answers requests for still pictures from live camera feeds. A request only notes the feed and
 * its frame count; poll() later compares the counts and calls back with a picture or a failure, so
 * no answer comes from within takeStill().
 */
#include "platform/host/DeviceStillCamera.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/devicecam/DeviceCameraService.h"

namespace zindelo {

namespace {

// Half a turn: the last pixel becomes the first.
Image turnedHalfway(const Image& picture) {
  Image turned = Image::blank(picture.width, picture.height, picture.channels);
  const std::size_t channels = static_cast<std::size_t>(picture.channels);
  const std::size_t count = picture.pixels.size() / channels;
  for (std::size_t i = 0; i < count; ++i) {
    // Pixels move whole, so channel order is kept: in a 2x2 picture pixel 0 goes to place 3 and
    // pixel 1 to place 2.
    std::copy_n(picture.pixels.data() + i * channels, channels,
                turned.pixels.data() + (count - 1 - i) * channels);
  }
  return turned;
}

}  // namespace

DeviceStillCamera::DeviceStillCamera(DeviceCameraService& cameras) : cameras_(cameras) {}

void DeviceStillCamera::takeStill(Done done) {
  auto feed = defaultFeed();
  if (!feed->isPlaying()) feed->play();
  // The count at the request marks older frames: with 7 counted, the still waits for 8 or more.
  pending_.push_back({feed, feed->frameCount(), !facesUser(*feed), -1.0, std::move(done)});
}

void DeviceStillCamera::poll(const FrameTime& time) {
  // Taken out first: an answer may ask for the next still.
  std::vector<Pending> waiting = std::exchange(pending_, {});
  for (Pending& still : waiting) {
    // The timeout runs from the first poll: started at 12.0, it fails at the first poll from 17.0
    // on without a new frame.
    if (still.started < 0) still.started = time.time;
    if (still.feed->frameCount() > still.framesBefore) {
      const Image& picture = still.feed->lastFrame();
      still.done(still.turned ? turnedHalfway(picture) : picture);
    } else if (time.time - still.started >= kTimeoutSeconds) {
      still.done(Failure{"the camera gave no picture within " +
                         std::to_string(static_cast<int>(kTimeoutSeconds)) + " seconds"});
    } else {
      pending_.push_back(std::move(still));
    }
  }
}

std::shared_ptr<CameraFeed> DeviceStillCamera::defaultFeed() {
  // Created first to learn the default device's name; it is let go unplayed if a playing feed of
  // that device turns up.
  auto own = cameras_.createFeed("", kWidth, kHeight, kFps);
  for (auto& live : cameras_.liveFeeds()) {
    if (live != own && live->isPlaying() && live->deviceName() == own->deviceName()) return live;
  }
  return own;
}

bool DeviceStillCamera::facesUser(const CameraFeed& feed) const {
  for (const CameraDevice& device : cameras_.devices()) {
    if (device.name == feed.deviceName()) return device.facesUser;
  }
  // A device missing from the list counts as facing the user, so its stills are not turned.
  return true;
}

}  // namespace zindelo
