#pragma once
// What a component implements to hear of its image target's status changes
// (the previous status, then the new one), registered with the
// ImageTargetTrackable on the same scene object.

#include "platform/ar/Trackable.h"

namespace zindelo {

class TrackableStatusHandler {
 public:
  virtual ~TrackableStatusHandler() = default;
  virtual void OnTrackableStateChanged(TrackableStatus previousStatus,
                                       TrackableStatus newStatus) = 0;
};

}  // namespace zindelo
