#pragma once
// Shows a camera feed on its scene object's mesh renderer: on start it opens
// the named device (the empty name is the default one) at the asked size and
// rate, plays it and makes the feed's texture the main texture of the
// object's own material. For screens that show a camera picture as it is.
// With `preferBackCamera` it opens the device that faces away where the list
// has one (as a phone has), else the named one; that device's pictures reach
// the feed turned half, so the object, a plane, turns half about its normal
// (local y) to show them upright.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/devicecam/CameraFeed.h"

namespace zindelo {

class CameraFeedView : public Component {
  ZINDELO_COMPONENT(CameraFeedView);

 public:
  bool preferBackCamera = false;

  const std::shared_ptr<CameraFeed>& feed() const { return feed_; }

 protected:
  void start() override;
  void destroyed() override;

 private:
  std::string deviceName;
  int width = 480;
  int height = 640;
  int framesPerSecond = 15;
  std::shared_ptr<CameraFeed> feed_;
};

}  // namespace zindelo
