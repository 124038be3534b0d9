#pragma once
// An image target on a scene object: the handlers registered with it hear of
// `targetName`'s status changes (from the tracker, in the input phase). With
// `followTarget`, the object is placed at the target's pose each frame while
// it is tracked, in its parent's space, turned into the scene's convention: as
// a child of a scene camera it stays over the printed target, its x to the
// print's right, y to its top and -z out of its face (the side a quad shows). Without a tracker in
// the run it stays NotFound.

#include <memory>
#include <string>
#include <vector>

#include "platform/ar/TrackableStatusHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace zindelo {

class ImageTargetTrackable : public Component {
  ZINDELO_COMPONENT(ImageTargetTrackable);

 public:
  std::string targetName;
  bool followTarget = false;

  TrackableStatus currentStatus() const { return status_; }

  // A handler that is a component or scene object is dropped once it is destroyed. Registering
  // the same handler twice registers it once.
  void registerTrackableEventHandler(TrackableStatusHandler& handler);
  void unregisterTrackableEventHandler(TrackableStatusHandler& handler);

 protected:
  void start() override;
  void tick() override;

 private:
  struct Registered {
    TrackableStatusHandler* handler;
    std::weak_ptr<ObjectToken> liveness;  // empty for a handler that is no Object
    bool tracksLiveness;
  };

  void changeStatus(TrackableStatus next);
  void placeAtPose();

  TrackableStatus status_ = TrackableStatus::NotFound;
  std::vector<Registered> handlers_;
};

}  // namespace zindelo
